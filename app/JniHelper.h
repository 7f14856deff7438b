// The Java virtual machine that loaded the library, and the look-up of a
// static method that every call into Java starts with. A failed look-up
// leaves no Java exception pending: the caller just does without.
#pragma once

#include <jni.h>

namespace jni {

// Kept from JNI_OnLoad for every later call into Java.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's environment, attaching the thread to the virtual
// machine if it is not yet known there (it is detached again when it ends).
// Null when there is no virtual machine or the attach failed.
JNIEnv* env();

struct StaticMethod {
    JNIEnv* env = nullptr;
    jclass classRef = nullptr;  // a local reference: the caller deletes it
    jmethodID id = nullptr;
};

// False, with nothing held and nothing pending, when the class or the method
// is missing.
bool findStaticMethod(StaticMethod& out, const char* classPath, const char* method, const char* signature);

}  // namespace jni
