#pragma once

#include <jni.h>

#include <string>

namespace android_host {

// Registers the host's native call-back, `static native void alertViewPressAtButton(int, int)`,
// on the action class. False (and one log line) when the class or its native declaration is missing.
bool registerAlertCallback(JNIEnv* env, const std::string& actionClassPath);

}  // namespace android_host
