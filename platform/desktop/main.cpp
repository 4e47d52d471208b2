#include <cstdio>
#include <string>
#include <vector>

#include "headless_loop.h"
#include "options.h"
#include "window_loop.h"

#ifndef TUMBLE_DEFAULT_ASSETS
#define TUMBLE_DEFAULT_ASSETS "assets"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const runner::ParsedOptions parsed = runner::parseOptions(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tumblenest: %s (see --help)\n", parsed.error.c_str());
    return 2;
  }
  const runner::Options& options = parsed.options;
  if (options.help) {
    std::fputs(runner::helpText(TUMBLE_DEFAULT_ASSETS).c_str(), stdout);
    return 0;
  }

  bool window = options.mode == runner::Mode::Window;
  if (options.mode == runner::Mode::Automatic) {
    window = runner::displayAvailable();
    if (!window) std::fprintf(stderr, "tumblenest: no display, playing headless\n");
  }
  return window ? runner::runWindow(options, TUMBLE_DEFAULT_ASSETS)
                : runner::runHeadless(options, TUMBLE_DEFAULT_ASSETS);
}
