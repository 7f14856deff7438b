// Natives of the JVM test program's JniProbe class: the version the game
// library's JNI_OnLoad returns, and the JNI host bridge called straight, on
// this thread or on a native thread of its own, with what is pending after.
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <jni.h>

#include "app/JniBridge.h"
#include "app/JniHelper.h"
#include "engine/base/Log.h"

namespace {

// What this library's copy of the bridge logged, until the test takes it.
std::mutex logged;
std::vector<std::string> lines;

std::string toString(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy(chars ? chars : "");
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return copy;
}

struct Call {
    std::string classPath, method, argument;
    Call(JNIEnv* env, jstring c, jstring m, jstring a)
        : classPath(toString(env, c)), method(toString(env, m)), argument(toString(env, a)) {}
    // True when an exception is left pending on the calling thread.
    bool run(int times = 1) const {
        host::JniBridge bridge;
        for (int i = 0; i < times; ++i) bridge.callStatic(classPath.c_str(), method.c_str(), argument);
        JNIEnv* env = jni::env();
        return env && env->ExceptionCheck();
    }
};

}  // namespace

extern "C" {

// This library's own copy of the bridge needs the virtual machine too.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    jni::setJavaVM(vm);
    engine::addLogSink([](const std::string& line) {
        const std::lock_guard<std::mutex> lock(logged);
        lines.push_back(line);
    });
    return JNI_VERSION_1_4;
}

// The lines logged since the last call.
JNIEXPORT jobjectArray JNICALL Java_JniProbe_takeLog(JNIEnv* env, jclass) {
    std::vector<std::string> taken;
    {
        const std::lock_guard<std::mutex> lock(logged);
        taken.swap(lines);
    }
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(taken.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    for (size_t i = 0; array && i < taken.size(); ++i) {
        jstring line = env->NewStringUTF(taken[i].c_str());
        env->SetObjectArrayElement(array, static_cast<jsize>(i), line);
        env->DeleteLocalRef(line);
    }
    return array;
}

// Calls JNI_OnLoad of the already loaded library again, with this virtual
// machine, as the JVM did when it loaded it; -1 if it is not loaded.
JNIEXPORT jint JNICALL Java_JniProbe_onLoadVersion(JNIEnv* env, jclass, jstring libraryFile) {
    void* library = dlopen(toString(env, libraryFile).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!library) return -1;
    auto onLoad = reinterpret_cast<jint (*)(JavaVM*, void*)>(dlsym(library, "JNI_OnLoad"));
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    const jint version = onLoad ? onLoad(vm, nullptr) : -1;
    dlclose(library);
    return version;
}

// Repeated within one native frame, so that local references the bridge
// forgot to delete pile up where -Xcheck:jni sees them.
JNIEXPORT jboolean JNICALL Java_JniProbe_callBridge(JNIEnv* env, jclass, jstring classPath, jstring method,
                                                    jstring argument, jint times) {
    return Call(env, classPath, method, argument).run(times);
}

// On a native thread the virtual machine does not know yet.
JNIEXPORT jboolean JNICALL Java_JniProbe_callBridgeOnNewThread(JNIEnv* env, jclass, jstring classPath,
                                                               jstring method, jstring argument) {
    const Call call(env, classPath, method, argument);
    bool pending = true;
    std::thread([&] { pending = call.run(); }).join();
    return pending;
}

}  // extern "C"
