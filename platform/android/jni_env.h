#pragma once

#include <jni.h>

#include <string>

namespace android_host {

// The JNIEnv of the calling thread. A thread that the VM does not know yet is attached, and
// detached again when it ends. Null if the VM refuses to attach it.
JNIEnv* envForCurrentThread(JavaVM* vm);

// Clears the pending Java exception, if any, and returns its text (empty when there was none).
std::string takePendingException(JNIEnv* env);

// Owns one JNI local reference and deletes it when it goes out of scope, so a thread that stays
// attached for the life of the game does not pile up references.
template <class T>
class LocalRef {
 public:
  LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;

  T get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  JNIEnv* env_;
  T ref_;
};

}  // namespace android_host
