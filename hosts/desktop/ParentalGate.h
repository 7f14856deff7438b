// The grown-up check before the game leaves for a web page: a sum with two
// two-digit numbers and four answers to choose from, drawn anew each time,
// laid over the running scene. It takes every touch while it shows; the right
// answer opens the address, a wrong one, Cancel or Back just closes it, and
// the game goes on underneath either way.
#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace desktop {

class ParentalGate : public engine::Layer {
public:
    using Opener = std::function<void(const std::string& address)>;
    static constexpr const char* kName = "parentalGate";
    static constexpr int kAnswers = 4;

    // Shown on top of scene (any gate already there goes first).
    static ParentalGate* show(engine::Scene* scene, const std::string& address, Opener opener, std::mt19937& random);

    bool init(const std::string& address, Opener opener, std::mt19937& random);
    int answer() const { return first_ + second_; }
    const std::vector<int>& choices() const { return choices_; }
    void onKeyBackClicked() override;

private:
    void drawQuestion(std::mt19937& random);
    void build();
    void choose(int value);
    void close();

    std::string address_;
    Opener opener_;
    int first_ = 0, second_ = 0;
    std::vector<int> choices_;
};

}  // namespace desktop
