#pragma once

#include <optional>
#include <string>

#include "engine/application.h"

// The one application object: launch, background and foreground, the persisted settings and the
// sound facade. Every operation but alertViewPressed is static and works without the instance.
class GameApp : private engine::Application {
 public:
  GameApp();
  ~GameApp() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void initGLContextAttrs() override;

  // The host shell's answer to one of its alerts (the quit question, the photo saved).
  void alertViewPressed(int alertId, int buttonIndex);

  // The single instance, or null; logs the pointer on every call.
  static GameApp* shared();

  // Settings.
  static void setScene(int index);
  static int getScene();
  // The next photo's file name, "name<n>.png"; advances the counter.
  static std::string getNameCImage();
  static void setNameCapture(int n);
  // Photo names: "name<n>.png" for n, and the n of such a name.
  static std::string photoFileName(int n);
  static std::optional<int> photoNumber(const std::string& fileName);
  // After a photo took the name `fileName`: the counter is moved past it when it is not already, so
  // that a counter the store lost never names that photo again.
  static void keepNameCapturePast(const std::string& fileName);
  // Removes the photos the game wrote into `folder` (the gallery keeps its own copies); returns how many.
  static int removePhotos(const std::string& folder);

  // Sound facade: one effect at a time, a random background track, and the sound switch.
  static bool isMusicOn();
  static void setMusic(bool on);
  static void runAudioEffect(const char* path);
  // Plays `path` once like runAudioEffect, but over the effects already playing instead of cutting them.
  static void runAudioEffectAlongside(const char* path);
  static void runBackgroundMusic(const char* path, bool loop);
  static void runBackgroundMusic();
  static void stopBackgroundMusic();
  static void pauseBackgroundMusic();
  static void resumBackgroundMusic();
  static void stopAllEffect();
};
