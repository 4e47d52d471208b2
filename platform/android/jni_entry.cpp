// The entry hook that the VM runs when the host shell loads the library.

#include <jni.h>

#ifdef __ANDROID__
#include <android/log.h>
#endif

#include <optional>
#include <string>

#include "alert_callback.h"
#include "app/game_app.h"
#include "app/host_shell.h"
#include "engine/log.h"
#include "engine/services.h"
#include "jni_env.h"
#include "jni_host_bridge.h"
#include "loaded_app.h"

namespace {

using android_host::LocalRef;

// System.getProperty(key), or nothing when the property is unset, empty or unreadable.
std::optional<std::string> systemProperty(JNIEnv* env, const char* key) {
  LocalRef<jclass> system(env, env->FindClass("java/lang/System"));
  if (!system) {
    env->ExceptionClear();
    return std::nullopt;
  }
  jmethodID getProperty =
      env->GetStaticMethodID(system.get(), "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
  if (!getProperty) {
    env->ExceptionClear();
    return std::nullopt;
  }
  LocalRef<jstring> name(env, env->NewStringUTF(key));
  if (!name) {
    env->ExceptionClear();
    return std::nullopt;
  }
  LocalRef<jstring> value(
      env, static_cast<jstring>(env->CallStaticObjectMethod(system.get(), getProperty, name.get())));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return std::nullopt;
  }
  if (!value) return std::nullopt;
  const char* chars = env->GetStringUTFChars(value.get(), nullptr);
  if (!chars) {
    env->ExceptionClear();
    return std::nullopt;
  }
  std::string text = chars;
  env->ReleaseStringUTFChars(value.get(), chars);
  if (text.empty()) return std::nullopt;
  return text;
}

// The host shell may move its two classes: before it loads the library it sets the system
// properties "tumblenest.host.action" and "tumblenest.host.activity" to their JNI class paths
// (slashes, e.g. "com/example/Shell"). An unset property keeps our default.
HostClassPaths configuredHostClassPaths(JNIEnv* env) {
  HostClassPaths paths;
  if (auto action = systemProperty(env, "tumblenest.host.action")) paths.action = *action;
  if (auto activity = systemProperty(env, "tumblenest.host.activity")) paths.activity = *activity;
  return paths;
}

GameApp* theLoadedApp = nullptr;

#ifdef __ANDROID__
// The engine's lines go to the system log, where a phone's developer reads them.
void logToSystem(engine::LogLevel level, const std::string& line) {
  constexpr int kPriorities[] = {ANDROID_LOG_DEBUG, ANDROID_LOG_INFO, ANDROID_LOG_WARN, ANDROID_LOG_ERROR};
  __android_log_write(kPriorities[static_cast<int>(level)], "Tumblenest", line.c_str());
}
#endif

}  // namespace

GameApp* android_host::loadedApp() { return theLoadedApp; }

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
#ifdef __ANDROID__
  engine::setLogSink(logToSystem);
#endif
  engine::logDebug("Tumblenest: native library loaded, JavaVM %p", static_cast<void*>(vm));

  setHostClassPaths(configuredHostClassPaths(env));
  // The bridge and the application live as long as the process.
  engine::setHostBridge(new android_host::JniHostBridge(vm));
  theLoadedApp = new GameApp;
  // Without its action class the game still runs; it just has no host to talk to.
  android_host::registerAlertCallback(env, hostClassPaths().action);
  return JNI_VERSION_1_6;
}
