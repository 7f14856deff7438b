// The library's entry points: JNI_OnLoad, and the natives of the engine's
// Java renderer class com.quillon.stork.engine.GameRenderer. The host calls
// them all on its rendering thread, the thread the whole game runs on.
#include <memory>
#include <string>
#include <vector>

#include <jni.h>

#include "app/GameApplication.h"
#include "app/JniBridge.h"
#include "app/JniHelper.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/platform/gles2/Gles2View.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"
#include "screens/ScreenList.h"

using namespace engine;

namespace {

// Where the host keeps the assets and the writable files; read once, when
// the engine starts on the first surface.
struct HostFolders {
    std::string assets, writable;
};

HostFolders& folders() {
    static HostFolders kept;
    return kept;
}

std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();  // out of memory: no folder rather than a pending error
        return {};
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

void startEngine() {
    if (EngineRuntime::isStarted()) return;
    std::vector<std::string> assetPaths;
    if (!folders().assets.empty()) assetPaths.push_back(folders().assets);
    EngineRuntime::start({assetPaths, folders().writable});
    // Written off the frame; going to the background waits for them.
    UserDefault::getInstance().setWritesInBackground(true);
    // Silent by itself when there is no sound device.
    AudioEngine::setInstance(std::make_unique<SdlMixerAudio>());
    host::setBridge(std::make_unique<host::JniBridge>());
    registerScreens();
    // A host with a GL context current (Android's GLSurfaceView) is drawn into
    // with GLES 2; without one, the software renderer draws into a surface.
    setViewMaker([](int width, int height) {
        if (Gles2View::contextIsCurrent())
            EngineRuntime::setView(std::make_unique<Gles2View>(width, height));
        else
            EngineRuntime::setView(std::make_unique<HeadlessView>(width, height));
    });
}

Director& director() { return *Director::getInstance(); }

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    jni::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// Both before the first nativeInit.
JNIEXPORT void JNICALL Java_com_quillon_stork_engine_GameRenderer_nativeSetAssetPath(JNIEnv* env, jclass,
                                                                                     jstring path) {
    folders().assets = toString(env, path);
}

JNIEXPORT void JNICALL Java_com_quillon_stork_engine_GameRenderer_nativeSetWritablePath(JNIEnv* env, jclass,
                                                                                        jstring path) {
    folders().writable = toString(env, path);
}

// The surface was created (width x height pixels): the first time the game
// starts, later only the graphics are recovered.
JNIEXPORT void JNICALL Java_com_quillon_stork_engine_GameRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                             jint height) {
    startEngine();
    surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_com_quillon_stork_engine_GameRenderer_nativeRender(JNIEnv*, jobject) {
    director().mainLoop();
}

// Touches in view pixels, origin top left; delivered by the next frame.
JNIEXPORT void JNICALL Java_com_quillon_stork_engine_GameRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id,
                                                                                     jfloat x, jfloat y) {
    director().queueTouchBegan(id, Vec2(x, y));
}

JNIEXPORT void JNICALL Java_com_quillon_stork_engine_GameRenderer_nativeTouchesMove(JNIEnv*, jobject, jint id,
                                                                                    jfloat x, jfloat y) {
    director().queueTouchMoved(id, Vec2(x, y));
}

JNIEXPORT void JNICALL Java_com_quillon_stork_engine_GameRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id,
                                                                                   jfloat x, jfloat y) {
    director().queueTouchEnded(id, Vec2(x, y));
}

JNIEXPORT void JNICALL Java_com_quillon_stork_engine_GameRenderer_nativeOnBackPressed(JNIEnv*, jobject) {
    director().queueBackKey();
}

// Background and foreground act at once rather than at the next frame: the
// host stops calling frames as soon as it has paused.
JNIEXPORT void JNICALL Java_com_quillon_stork_engine_GameRenderer_nativeOnPause(JNIEnv*, jobject) {
    if (Application* application = Application::getInstance()) application->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_com_quillon_stork_engine_GameRenderer_nativeOnResume(JNIEnv*, jobject) {
    if (Application* application = Application::getInstance()) application->applicationWillEnterForeground();
}

}  // extern "C"
