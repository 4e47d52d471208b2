#include "jni_env.h"

#include "engine/log.h"

namespace android_host {
namespace {

// Detaches the thread from the VM when the thread ends, if we were the ones who attached it.
struct ThreadAttachment {
  JavaVM* vm = nullptr;
  ~ThreadAttachment() {
    if (vm) vm->DetachCurrentThread();
  }
};

thread_local ThreadAttachment attachment;

}  // namespace

JNIEnv* envForCurrentThread(JavaVM* vm) {
  JNIEnv* env = nullptr;
  const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (state == JNI_OK) return env;
  if (state != JNI_EDETACHED) {
    engine::log("JNI: GetEnv failed (%d)", static_cast<int>(state));
    return nullptr;
  }
  // The invocation API takes JNIEnv** on Android and void** on the desktop JDK.
#ifdef __ANDROID__
  JNIEnv** target = &env;
#else
  void** target = reinterpret_cast<void**>(&env);
#endif
  if (vm->AttachCurrentThread(target, nullptr) != JNI_OK) {
    engine::log("JNI: this thread could not be attached to the VM");
    return nullptr;
  }
  attachment.vm = vm;
  return env;
}

std::string takePendingException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return {};
  LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
  env->ExceptionClear();
  std::string text = "a Java exception";
  LocalRef<jclass> type(env, env->GetObjectClass(thrown.get()));
  jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
  if (!toString) {
    env->ExceptionClear();
    return text;
  }
  LocalRef<jstring> described(env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return text;
  }
  if (described) {
    if (const char* chars = env->GetStringUTFChars(described.get(), nullptr)) {
      text = chars;
      env->ReleaseStringUTFChars(described.get(), chars);
    } else {
      env->ExceptionClear();
    }
  }
  return text;
}

}  // namespace android_host
