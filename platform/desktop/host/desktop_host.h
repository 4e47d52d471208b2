#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/host_bridge.h"

namespace runner {

// The address the policy link opens.
inline constexpr const char* kPolicyUrl = "https://tumblenest.example/privacy-policy";
// What the notice says when a photo could not be put into the pictures folder.
inline constexpr const char* kPhotoNotSavedNotice = "The photo could not be saved";
// The notice of a photo put there begins so and goes on with the folder.
inline constexpr const char* kPhotoSavedNotice = "Photo saved to ";
// The words of the more-games notice.
inline constexpr const char* kMoreGamesNotice = "More games";

struct DesktopHostSettings {
  std::string writableFolder;  // where the game writes its photos
  std::string picturesFolder;  // where "SaveScreen" copies them
  std::string policyUrl = kPolicyUrl;
  double interstitialSeconds = 3.0;
  double noticeSeconds = 3.0;
  // A notice stays through clicks this long, so the tap after the one that raised it cannot hide it unseen.
  double noticeIgnoresClicksSeconds = 1.0;
};

struct DesktopHostHooks {
  std::function<double()> clock;  // seconds, any origin
  std::function<void(int alertId, int button)>
      raiseAlert;                                // the host's native callback, delivered on the main thread
  std::function<void(bool shown)> interstitial;  // shown: the game goes to the background; closed: back
  std::function<bool(const std::string& url)> openUrl;  // false when the system has no way to open it
};

// What a device's host shell does, done on the desktop: a banner strip and a full-screen interstitial that
// the window draws as placeholders, a more-games notice, the policy page in the system's browser, and the
// photo copied into the pictures folder. Calls of unknown methods or signatures do nothing, as a failed
// JNI look-up would.
class DesktopHost final : public engine::HostBridge {
 public:
  DesktopHost(DesktopHostSettings settings, DesktopHostHooks hooks);

  bool callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                      const std::optional<std::string>& argument) override;

  // Closes what has been shown long enough; call once a loop.
  void update();
  // Shows `text` in the notice for its seconds, in place of any notice shown.
  void showNotice(std::string text);
  void closeNotice() { noticeUntil_.reset(); }
  // A click on the notice: closes it once it has been shown for its first second, ignored before.
  void clickNotice();

  bool bannerShown() const { return banner_; }
  bool interstitialShown() const { return interstitialUntil_.has_value(); }
  bool noticeShown() const { return noticeUntil_.has_value(); }
  // The words of the notice shown (or last shown).
  const std::string& noticeText() const { return noticeText_; }
  // From 1 when the interstitial opens down to 0 when it closes.
  double interstitialRemaining() const;
  double interstitialSecondsLeft() const { return interstitialRemaining() * settings_.interstitialSeconds; }

  // Hears every call that reached a known method (the trace).
  std::function<void(const engine::HostCall&)> observer;

 private:
  void showInterstitial();
  void saveScreen(const std::string& fileName);

  DesktopHostSettings settings_;
  DesktopHostHooks hooks_;
  bool banner_ = false;
  bool interstitialLoaded_ = false;
  std::optional<double> interstitialUntil_;
  std::optional<double> noticeUntil_;
  double noticeSince_ = 0;
  std::string noticeText_;
};

// A name the game may hand over: not empty, no folder part, no "..", nothing that leaves the folder.
bool isBareFileName(const std::string& name);

// Copies `source` into `folder` under its own name, or "<stem>-<n><ext>" when that is taken; never
// overwrites. The path written, or empty when the copy failed (a partial file is removed).
std::string copyWithoutOverwriting(const std::string& source, const std::string& folder);

}  // namespace runner
