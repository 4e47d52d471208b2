#include "scenes/scene_assets.h"

#include "app/settings_keys.h"

engine::PreloadList sceneAssets(int sceneIndex) {
  switch (sceneIndex) {
    case kSceneTitle:
      return {{"intro/"}, {}, {}};
    case kSceneBath:
      return {{"2.ManTamchobe/", "5.Character/giupviec/", "5.Character/baby/", "UI/"},
              {"sounds/1/", "sounds/loinoi/1/", "sounds/general_clap.mp3"},
              {{"spine/handright.json", "spine/handright.atlas", 1.0f}}};
    case kSceneFeeding:
      return {{"4.Manchobean/", "2.ManTamchobe/", "5.Character/baby/", "UI/"},
              {"sounds/2/", "sounds/loinoi/2/", "sounds/general_clap.mp3"},
              {}};
    case kSceneDressing:
      return {{"3.manchobethaydo/", "3.manchobethaydo/ui/", "3.manchobethaydo/quan ao/1-(2).png",
               "5.Character/baby/", "UI/", "captureScreen/"},
              {"sounds/3/", "sounds/loinoi/3/"},
              {}};
    default:
      return {};
  }
}

engine::PreloadList menuAssets() {
  // The menu's play button opens the loading screen.
  return {{"1.Modau/", "2.ManTamchobe/", "5.Character/baby/", "UI/", "loading/"},
          {"sounds/home/"},
          {{"spine/momenu.json", "spine/momenu.atlas", 1.0f}}};
}

engine::PreloadList studioIntroAssets() { return {{"tavrin802x601.png"}, {"tavrin studio.mp3"}, {}}; }
