#pragma once

#include <jni.h>

#include <functional>
#include <string>

namespace android_host {

// Registers the host's native call-back, `static native void alertViewPressAtButton(int, int)`,
// on the action class. False (and one log line) when the class or its native declaration is missing.
bool registerAlertCallback(JNIEnv* env, const std::string& actionClassPath);

// Who hears the host's alerts, on the host's thread: it must only hand them on to the main thread,
// and must not block. A device's entry sets one for the time its stage runs, and clears it (an
// empty function) before the stage goes; once that returns, no alert reaches the old receiver.
// Without one, an alert goes to the current stage.
using AlertReceiver = std::function<void(int alertId, int buttonIndex)>;
void setAlertReceiver(AlertReceiver receiver);

}  // namespace android_host
