#include "app/JniBridge.h"

#include "app/JniHelper.h"
#include "engine/base/Log.h"

namespace host {

void JniBridge::callStatic(const char* classPath, const char* method, const std::string& argument) {
    jni::StaticMethod target;
    if (!jni::findStaticMethod(target, classPath, method, kStringSignature)) {
        engine::log("host: no static %s.%s(String) to call; \"%s\" dropped", classPath, method, argument.c_str());
        return;
    }
    JNIEnv* env = target.env;
    jstring text = env->NewStringUTF(argument.c_str());
    if (text) env->CallStaticVoidMethod(target.classRef, target.id, text);
    // Whatever the host threw (or an out-of-memory for the string) is its own
    // business; a pending exception would break the next JNI call.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        engine::log("host: %s.%s(\"%s\") threw; ignored", classPath, method, argument.c_str());
    }
    if (text) env->DeleteLocalRef(text);
    env->DeleteLocalRef(target.classRef);
}

}  // namespace host
