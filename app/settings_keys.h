#pragma once

// Keys of the persisted settings and their defaults.
inline constexpr const char* kSceneKey = "NUMSCEBE";
inline constexpr int kSceneDefault = 1;
inline constexpr const char* kCaptureKey = "NAMECAPTURE";
inline constexpr int kCaptureDefault = 0;
inline constexpr const char* kMusicKey = "musicstaticesss";
inline constexpr bool kMusicDefault = true;

// Scene indexes that the loading screen routes to.
inline constexpr int kSceneTitle = 0;
inline constexpr int kSceneBath = 1;
inline constexpr int kSceneFeeding = 2;
inline constexpr int kSceneDressing = 3;
