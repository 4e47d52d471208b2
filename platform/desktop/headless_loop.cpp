#include "headless_loop.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "control_channel.h"
#include "demonstration.h"
#include "engine/random.h"
#include "headless_game.h"
#include "script.h"
#include "trace.h"

namespace runner {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kDefaultSeed = 1;
constexpr engine::Size kDefaultSurface{800, 480};

// A fresh folder in the system's temporary folder, or an empty path.
fs::path makeTemporaryFolder(const std::string& prefix) {
  std::error_code error;
  std::string pattern = (fs::temp_directory_path(error) / (prefix + "XXXXXX")).string();
  if (error || !mkdtemp(pattern.data())) return {};
  return pattern;
}

// Removes a folder that the run made for itself when the run is over.
struct ScratchFolder {
  fs::path path;
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

}  // namespace

int runScript(HeadlessGame& game, const ParsedScript& script, const std::string& name) {
  for (const ScriptLine& line : script.lines) {
    if (line.command.kind == CommandKind::Quit) {
      game.finish("quit");
      return 0;
    }
    const HeadlessGame::Outcome outcome = game.run(line.command);
    if (!outcome.ok) {
      std::fprintf(stderr, "%s: line %d: %s: %s\n", name.c_str(), line.number, commandName(line.command.kind),
                   outcome.error.c_str());
      game.finish("error");
      return 1;
    }
    if (game.gameEnded()) {
      game.finish("game ended");
      return 0;
    }
  }
  game.finish("script done");
  return 0;
}

int runHeadless(const Options& options, const std::string& defaultAssets) {
  const bool demonstration = options.script.empty() && !options.control;
  ParsedScript script;
  std::string scriptName = options.script;
  if (demonstration) {
    script = parseScript(demonstrationScript());
    scriptName = "demo.script";
  } else if (!options.control) {
    std::string text;
    if (!readFile(options.script, text)) {
      std::fprintf(stderr, "tumblenest: cannot read the script %s\n", options.script.c_str());
      return 2;
    }
    script = parseScript(text);
    if (!script.error.empty()) {
      std::fprintf(stderr, "%s: %s\n", options.script.c_str(), script.error.c_str());
      return 2;
    }
  }

  fs::path folder;
  if (demonstration) {
    folder =
        options.demoFolder.empty() ? makeTemporaryFolder("tumblenest-demo-") : fs::path(options.demoFolder);
    std::error_code error;
    if (!folder.empty()) fs::create_directories(folder, error);
    if (folder.empty() || error) {
      std::fprintf(stderr, "tumblenest: cannot make a folder for the demonstration\n");
      return 2;
    }
    folder = fs::absolute(folder);
    std::ofstream(folder / "demo.script") << demonstrationScript();
  }

  ScratchFolder scratch;
  fs::path data = options.data;
  if (data.empty() && demonstration) data = folder / "data";
  if (data.empty()) data = scratch.path = makeTemporaryFolder("tumblenest-data-");
  if (data.empty()) {
    std::fprintf(stderr, "tumblenest: cannot make a temporary data folder\n");
    return 2;
  }

  fs::path tracePath = options.trace;
  if (tracePath.empty() && demonstration) tracePath = folder / "trace.jsonl";
  std::ofstream traceFile;
  std::ostream* traceStream = nullptr;
  if (tracePath == "-") {
    traceStream = &std::cout;
  } else if (!tracePath.empty()) {
    traceFile.open(tracePath, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      std::fprintf(stderr, "tumblenest: cannot write the trace %s\n", tracePath.c_str());
      return 2;
    }
    traceStream = &traceFile;
  }
  std::unique_ptr<Trace> trace = traceStream ? std::make_unique<Trace>(*traceStream) : nullptr;

  engine::seedRandom(options.seed.value_or(kDefaultSeed));
  const std::string assets = options.assets.empty() ? defaultAssets : options.assets;
  const SessionSetup setup{assets, data.string(), options.size.value_or(kDefaultSurface)};
  int status = 0;
  {
    HeadlessGame game(setup, trace.get(), folder.string());
    if (options.stats) game.measureFrames();
    if (!game.launch()) {
      std::fprintf(stderr, "tumblenest: the game could not start headless\n");
      game.finish("error");
      return 1;
    }
    status = options.control ? runControl(game, std::cin, std::cout) : runScript(game, script, scriptName);
    if (options.stats)
      std::fputs(game.frameStats().table().c_str(), traceStream == &std::cout ? stderr : stdout);
  }
  if (demonstration) printDemonstrationSummary(folder, tracePath, trace ? trace->written() : 0, data);
  return status;
}

}  // namespace runner
