#pragma once

#include <cstdint>
#include <filesystem>

namespace runner {

// The script the headless runner plays when it is given none: launch, the consent notice, the studio
// intro, the main menu, the loading screen, the title scene, the bath and the exit dialog, with a shot
// of each. Taps are placed on the buttons of the game's layout.
const char* demonstrationScript();

// Tells a newcomer what the demonstration wrote into `folder` and how to play it again with the
// program at `runner`, its shots landing in that folder again.
void printDemonstrationSummary(const std::filesystem::path& folder, const std::filesystem::path& trace,
                               std::uint64_t traceLines, const std::filesystem::path& data,
                               const std::filesystem::path& runner);

}  // namespace runner
