#include "alert_callback.h"

#include <mutex>
#include <utility>

#include "app/host_shell.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "jni_env.h"

namespace android_host {
namespace {

std::mutex receiverMutex;
AlertReceiver receiver;

// The host raises its alerts on its own threads; the game's answer touches the scene graph, so it
// is queued for the start of the main thread's next frame. The lock is held only while the alert is
// handed on, which queues it: the host's thread never waits for a frame.
//
// Without a receiver, the current stage is read from here. That is safe where the stage is made on
// the main thread while the game launches, before it first calls the host, and lives on: the host
// raises alerts only in answer to those calls. An alert that arrives before there is a stage has no
// game to reach and is dropped.
void JNICALL nativeAlertViewPressAtButton(JNIEnv*, jclass, jint alertId, jint buttonIndex) {
  const int id = alertId;
  const int button = buttonIndex;
  {
    std::lock_guard<std::mutex> lock(receiverMutex);
    if (receiver) {
      receiver(id, button);
      return;
    }
  }
  engine::Stage* stage = engine::Stage::current();
  if (!stage) {
    engine::log("alert %d button %d arrived before the game runs: dropped", id, button);
    return;
  }
  stage->postToMainThread([id, button] { alertViewPressAtButton(id, button); });
}

}  // namespace

bool registerAlertCallback(JNIEnv* env, const std::string& actionClassPath) {
  LocalRef<jclass> actionClass(env, env->FindClass(actionClassPath.c_str()));
  if (!actionClass) {
    env->ExceptionClear();
    engine::log("host action class %s not found: the game runs without its host", actionClassPath.c_str());
    return false;
  }
  // The desktop JDK's jni.h declares these fields as char*; Android's as const char*.
  const JNINativeMethod methods[] = {
      {const_cast<char*>("alertViewPressAtButton"), const_cast<char*>("(II)V"),
       reinterpret_cast<void*>(&nativeAlertViewPressAtButton)},
  };
  if (env->RegisterNatives(actionClass.get(), methods, 1) != JNI_OK) {
    engine::log("host action class %s declares no native alertViewPressAtButton(int, int): %s",
                actionClassPath.c_str(), takePendingException(env).c_str());
    return false;
  }
  return true;
}

void setAlertReceiver(AlertReceiver newReceiver) {
  std::lock_guard<std::mutex> lock(receiverMutex);
  receiver = std::move(newReceiver);
}

}  // namespace android_host
