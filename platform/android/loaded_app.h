#pragma once

class GameApp;

namespace android_host {

// The one application object, made by the library's load hook; it lives as long as the process and
// every run of the device's entry launches it. Null before the library is loaded by a VM.
GameApp* loadedApp();

}  // namespace android_host
