#pragma once

#include <string>

// The host shell's two classes, as JNI class paths. Settings: the platform may set others before
// launch; the defaults are the ones our host shell ships with.
struct HostClassPaths {
  std::string action = "org/tumblenest/host/HostActions";
  std::string activity = "org/tumblenest/host/HostActivity";
};
const HostClassPaths& hostClassPaths();
void setHostClassPaths(HostClassPaths paths);

// Calls into the host shell (static void methods of the action class).
void my_Show_AdMod();
void my_Hide_AdMod();
void my_Load_Interstitial();
void my_Show_Interstitial();
void my_Show_Dialog_Download();
// Hands the photo's bare file name to the host, which copies it to the gallery. False when the
// host could not be reached (no bridge, class or method), so no report of the save will come.
bool my_captureScreen(const std::string& fileName);
// Calls a no-argument static void method of the activity class.
void callHostActivity(const char* method);

// A layer that wants to hear that the host saved a photo.
class PhotoSavedReceiver {
 public:
  virtual ~PhotoSavedReceiver() = default;
  virtual void captureSuccess() = 0;
};

inline constexpr int kAlertQuit = 11;
inline constexpr int kAlertPhotoSaved = 101;
inline constexpr int kPhotoLayerTag = 1011;

// The host's native callback, on the main thread: the button pressed on one of its alerts.
void alertViewPressAtButton(int alertId, int buttonIndex);
