/*
 * Lays a layer over a scene that asks a sum and calls the opener only when the right answer is
 * pressed. show creates the gate and init prepares it: drawQuestion must come before build, which
 * makes the panel and buttons from first_, second_ and choices_. Each answer button passes its own
 * value to choose. Right answer, wrong answer, Cancel and Back all end in close, so a gate gives
 * one try and the next one asks a new sum.
 */
#include "ParentalGate.h"

#include <algorithm>

#include "HostPictures.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace desktop {
namespace {

// Above anything a screen puts in its scene.
constexpr int kGateZ = 10000;
constexpr Vec2 kCentre{320, 480};

const Color4B kInk{60, 40, 110, 255};
const Color4B kWhite{255, 255, 255, 255};

MenuItemImage* button(const std::string& normal, const std::string& pressed, const char* name, Vec2 at,
                      MenuItemImage::Callback onPress) {
    MenuItemImage* item = MenuItemImage::create(normal, pressed, std::move(onPress));
    item->setName(name);
    item->setPosition(at);
    return item;
}

std::string answerPicture(int value, bool pressed) {
    const std::string text = std::to_string(value);
    const BoxStyle style{110, 90, pressed ? Color4B{40, 90, 160, 255} : Color4B{70, 130, 210, 255}, kInk};
    // Value and pressed state are both in the name, since the cache tells pictures apart by name
    // alone.
    return boxPicture("desktop/gate/answer-" + text + (pressed ? "-pressed" : ""), style, {{text, 46, 0.5f, kWhite}});
}

}  // namespace

ParentalGate* ParentalGate::show(Scene* scene, const std::string& address, Opener opener, std::mt19937& random) {
    if (!scene) return nullptr;
    // A scene holds one gate at a time: a second request replaces the first, whose address is then
    // dropped unopened. The scene owns the gate, so the returned pointer is only good while it is
    // shown.
    if (Node* old = scene->getChildByName(kName)) old->removeFromParent();
    auto* gate = makeAutoreleased<ParentalGate>(address, std::move(opener), random);
    if (gate) scene->addChild(gate, kGateZ);
    return gate;
}

bool ParentalGate::init(const std::string& address, Opener opener, std::mt19937& random) {
    if (!Layer::init()) return false;
    setName(kName);
    address_ = address;
    opener_ = std::move(opener);
    drawQuestion(random);
    build();
    setKeypadEnabled(true);
    setSwallowsBackKey(true);
    log("parental gate: asked before opening %s", address_.c_str());
    return true;
}

// Two two-digit numbers: a sum a young child cannot do, a grown-up does at once.
void ParentalGate::drawQuestion(std::mt19937& random) {
    // Wrong choices lie 1 to 9 away from the answer, so none can equal it: around 42 they run from
    // 33 to 51.
    std::uniform_int_distribution<int> term(12, 39), offset(1, 9), sign(0, 1);
    first_ = term(random);
    second_ = term(random);
    choices_ = {answer()};
    // There are 18 different wrong values to draw from, so the loop can end only while kAnswers is
    // at most 19. Repeats are thrown away, so no two buttons show the same number.
    while (choices_.size() < kAnswers) {
        const int wrong = answer() + (sign(random) ? offset(random) : -offset(random));
        if (std::find(choices_.begin(), choices_.end(), wrong) == choices_.end()) choices_.push_back(wrong);
    }
    // The right answer went in first; without the shuffle it would always be the leftmost button.
    std::shuffle(choices_.begin(), choices_.end(), random);
}

void ParentalGate::build() {
    // The dimmed backdrop and the panel are buttons that do nothing: they take
    // the touches meant for the game underneath.
    const Color4B shade{0, 0, 0, 170};
    const std::string dim = boxPicture("desktop/gate/dim", {64, 96, shade, shade, 0, 0}, {});
    MenuItemImage* backdrop = button(dim, dim, "gateBackdrop", kCentre, [](Ref*) {});
    // 64 x 96 scaled by 10 covers the 640 x 960 screen; one flat colour needs no larger picture.
    backdrop->setScale(10);
    const std::string question = std::to_string(first_) + " + " + std::to_string(second_) + " = ?";
    // The question is in the name, or a later gate would get the cached panel with an earlier sum.
    const std::string panelPicture =
        boxPicture("desktop/gate/panel-" + question, {560, 460, Color4B{255, 248, 230, 255}, kInk, 28, 6},
                   {{"For grown-ups", 34, 0.11f, kInk},
                    {question, 52, 0.27f, kInk},
                    {"Choose the answer to open the page.", 22, 0.40f, kInk}});
    MenuItemImage* panel = button(panelPicture, panelPicture, "gatePanel", Vec2(320, 500), [](Ref*) {});

    Menu* menu = Menu::create({backdrop, panel});
    menu->setName("gateMenu");
    for (int i = 0; i < kAnswers; ++i) {
        const int value = choices_[static_cast<size_t>(i)];
        const std::string name = "gateAnswers[" + std::to_string(i) + "]";
        // Buttons 110 wide stand 125 apart. The 1.5 centres four of them on 320, at 132.5, 257.5,
        // 382.5 and 507.5, so it has to change along with kAnswers. The callback keeps a plain
        // pointer to the gate, which holds the menu and its buttons as children.
        MenuItemImage* item = button(answerPicture(value, false), answerPicture(value, true), name.c_str(),
                                     Vec2(320 + (static_cast<float>(i) - 1.5f) * 125, 450),
                                     [this, value](Ref*) { choose(value); });
        item->setTag(value);
        // At 2 the answers, like Cancel below, lie above the backdrop and the panel, which were
        // added without an order of their own.
        menu->addChild(item, 2);
    }
    const TextLine cancelText{"Cancel", 32, 0.5f, kWhite};
    const std::string cancel =
        boxPicture("desktop/gate/cancel", {220, 70, Color4B{150, 150, 160, 255}, kInk}, {cancelText});
    const std::string cancelPressed =
        boxPicture("desktop/gate/cancel-pressed", {220, 70, Color4B{110, 110, 120, 255}, kInk}, {cancelText});
    menu->addChild(button(cancel, cancelPressed, "gateCancel", Vec2(320, 330), [this](Ref*) {
                       log("parental gate: cancelled");
                       close();
                   }),
                   2);
    addChild(menu);
}

void ParentalGate::choose(int value) {
    if (value != answer()) {
        log("parental gate: wrong answer, %s not opened", address_.c_str());
        close();
        return;
    }
    log("parental gate: passed, opening %s", address_.c_str());
    // close can destroy the gate and its members with it, so address and opener are copied first
    // and only the copies are used afterwards. The gate is also out of the scene by the time the
    // opener runs.
    const std::string address = address_;
    Opener opener = opener_;
    close();
    if (opener) opener(address);
}

void ParentalGate::onKeyBackClicked() {
    log("parental gate: closed by Back");
    close();
}

// Once removed from its parent the gate may be gone, so callers log before this call and touch no
// member after it.
void ParentalGate::close() { removeFromParent(); }

}  // namespace desktop
