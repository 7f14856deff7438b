// Building the delivery's screens, each visit's layout on its own, cold and
// cached (ScreenBuild.h).
#include "bench/ScreenBuild.h"
#include "screens/delivery/BabyScene.h"
#include "screens/delivery/GermsLayer.h"
#include "screens/delivery/OperationScene1.h"
#include "screens/delivery/SurgeryScene.h"

namespace {

// The route statics as the visit finds them; building a screen moves them on.
BeforeEachBuild visit(int newbornSeen) {
    return [newbornSeen] {
        BabyScene::screen = newbornSeen;
        SurgeryScene::game = newbornSeen;
        SurgeryScene::operation = 1;
    };
}

const bool registered = addScreenBuild<SurgeryScene>("SurgeryScene/first", visit(0)) &&
                        addScreenBuild<SurgeryScene>("SurgeryScene/second", visit(1)) &&
                        addScreenBuild<OperationScene1>("OperationScene1", visit(0)) &&
                        addScreenBuild<BabyScene>("BabyScene/first", visit(0)) &&
                        addScreenBuild<BabyScene>("BabyScene/second", visit(1)) &&
                        addScreenBuild<GermsLayer>("GermsLayer", visit(0));

}  // namespace
