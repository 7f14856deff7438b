#include "CommandPage.h"

#include <memory>

#include <emscripten/html5.h>

#include "WebSurface.h"
#include "app/GameApplication.h"
#include "engine/platform/gles2/Gles2View.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "hosts/scenario/ScenarioRunner.h"
#include "hosts/scenario/ScenarioSession.h"
#include "hosts/scenario/ViewPicture.h"

using namespace engine;

namespace web {
namespace {

// The launch's surface is the canvas.
class CanvasFrontend : public scenario::DirectorFrontend {
public:
    void attach(HeadlessGame&) override {
        setViewMaker([](int width, int height) { EngineRuntime::setView(std::make_unique<Gles2View>(width, height)); });
    }
    bool screenshot(const std::string& path) override {
        GLView* view = EngineRuntime::view();
        return view && scenario::saveViewPicture(*view, path);
    }
};

// The canvas's pixels are the surface the scenario reported (launch W H,
// surface W H); the page shows it whole, not stretched.
void fitCanvas() {
    const GLView* view = EngineRuntime::view();
    if (!view) return;
    const int width = static_cast<int>(view->getFrameSize().width);
    const int height = static_cast<int>(view->getFrameSize().height);
    int shownWidth = 0, shownHeight = 0;
    canvasSize(shownWidth, shownHeight);
    if (width != shownWidth || height != shownHeight) emscripten_set_canvas_element_size("#canvas", width, height);
}

struct Commands {
    std::unique_ptr<scenario::Session> session;
    int lines = 0;
};

Commands& commands() {
    static Commands kept;
    return kept;
}

}  // namespace

bool startCommandPage(const std::vector<std::string>& assetPaths, const std::string& dataDir) {
    if (!makeCanvasContextCurrent()) return false;
    scenario::Session::Options options;
    options.assetPaths = assetPaths;
    options.dataDir = dataDir;
    options.outDir = "/out";  // dumps and screenshots, in the page's memory
    commands().session = std::make_unique<scenario::Session>(options, std::make_unique<CanvasFrontend>());
    return true;
}

std::string runCommand(const std::string& line) {
    Commands& c = commands();
    if (!c.session) return "fail: " + line + ": the page takes no commands (open it as index.html?commands)";
    int status = 0;
    std::string answer = scenario::runLine(*c.session, line, ++c.lines, status);
    // The canvas shows where the command left the game (its frames ran undrawn).
    if (c.session->launched()) {
        fitCanvas();
        Director::getInstance()->drawScene();
    }
    return answer;
}

}  // namespace web
