/*
 * Gives each thread its Java environment and resolves static methods through it. The machine kept
 * by setJavaVM() is shared by the threads, while the attachment record belongs to each thread
 * alone.
 */
#include "app/JniHelper.h"

#include <atomic>

namespace jni {
namespace {

std::atomic<JavaVM*> kept{nullptr};

// A thread we attached is detached when it ends, so the virtual machine can
// shut down and does not keep a dead thread.
struct Attachment {
    // Stays null on a thread that Java already knew, so only threads attached by env() are
    // detached at their end.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

bool clearPending(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

void setJavaVM(JavaVM* vm) { kept = vm; }

JavaVM* javaVM() { return kept; }

JNIEnv* env() {
    JavaVM* vm = kept;
    if (!vm) return nullptr;
    void* found = nullptr;
    const jint status = vm->GetEnv(&found, JNI_VERSION_1_4);
    if (status == JNI_OK) return static_cast<JNIEnv*>(found);
    if (status != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
    attachment.vm = vm;
    return attached;
}

bool findStaticMethod(StaticMethod& out, const char* classPath, const char* method, const char* signature) {
    out = {};
    JNIEnv* e = env();
    if (!e) return false;
    jclass found = e->FindClass(classPath);
    // The pending check comes first so that it also runs when the class is null; a missing class
    // leaves an exception that would spoil the next JNI call.
    if (clearPending(e) || !found) return false;
    jmethodID id = e->GetStaticMethodID(found, method, signature);
    if (clearPending(e) || !id) {
        e->DeleteLocalRef(found);
        return false;
    }
    // The class reference now belongs to the caller; the failure path above deletes it itself.
    out = {e, found, id};
    return true;
}

}  // namespace jni
