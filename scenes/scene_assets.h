#pragma once

#include "engine/preloader.h"

// What a scene uses as it is built and in its first moments, for the stage to prepare ahead of it:
// the scene the loading screen opens (by the stored index), the main menu and the studio intro.
engine::PreloadList sceneAssets(int sceneIndex);
engine::PreloadList menuAssets();
engine::PreloadList studioIntroAssets();
