// Replays that give the same trace: the same script or seed twice, each run from a folder of its own
// with a fresh data folder, must write the same bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace fs = std::filesystem;

namespace {

// The README's screenshot script without its quit, then Save in the photo view and the gallery's
// answer: the photo is shown from the data folder and the answer asks for the game's instance, whose
// debug line holds its address.
std::string photoScript() {
  std::ifstream in(TUMBLE_DOCS_SCRIPT);
  std::ostringstream out;
  for (std::string line; std::getline(in, line);) {
    if (line != "quit") out << line << '\n';
  }
  out << "tap 400 54\nwait 1\nalert 101 0\nwait 1\n";
  return out.str();
}

struct ReplayFolder {
  fs::path root;
  ReplayFolder() {
    char pattern[] = "/tmp/tumble-replay-XXXXXX";
    root = mkdtemp(pattern);
  }
  ~ReplayFolder() { fs::remove_all(root); }

  // Plays the runner in this folder with a fresh temporary data folder; the trace's bytes.
  std::string play(std::vector<std::string> arguments) const {
    test::ProcessSpec spec;
    spec.argv = {TUMBLE_RUNNER, "--headless", "--trace", "trace.jsonl", "--assets", TUMBLE_ASSETS};
    spec.argv.insert(spec.argv.end(), arguments.begin(), arguments.end());
    spec.environment = {{"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "dummy"}, {"DISPLAY", std::nullopt}};
    spec.workingFolder = root.string();
    const test::ProcessResult result = test::runProcess(spec);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return read("trace.jsonl");
  }
  std::string read(const std::string& name) const {
    std::ifstream in(root / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
};

bool assetsMissing() { return !fs::exists(fs::path(TUMBLE_ASSETS) / "inventory.tsv"); }

}  // namespace

TEST(Replay, AScriptThatSavesAPhotoTracesTheSameBytesInAnyFolder) {
  if (assetsMissing()) GTEST_SKIP() << "assets not generated at " << TUMBLE_ASSETS;
  ReplayFolder first;
  ReplayFolder second;
  std::ofstream(first.root / "photo.script") << photoScript();
  std::ofstream(second.root / "photo.script") << photoScript();
  const std::string trace = first.play({"--script", "photo.script"});
  ASSERT_EQ(second.play({"--script", "photo.script"}), trace);

  // What used to differ is there, in a form of its own.
  EXPECT_NE(trace.find(R"("path":"<data>/name0.png")"), std::string::npos);
  EXPECT_NE(trace.find(R"("text":"GameApp::shared <pointer 1>")"), std::string::npos);
  EXPECT_NE(trace.find(R"("ev":"shot","path":"06-photo.png")"), std::string::npos);
  EXPECT_EQ(trace.find("tumble-replay-"), std::string::npos);
  EXPECT_EQ(trace.find("tumblenest-data-"), std::string::npos);
  EXPECT_TRUE(fs::exists(first.root / "06-photo.png"));
}

TEST(Replay, AMonkeySeedTracesTheSameBytesInAnyFolder) {
  if (assetsMissing()) GTEST_SKIP() << "assets not generated at " << TUMBLE_ASSETS;
  ReplayFolder first;
  ReplayFolder second;
  const std::vector<std::string> monkey{"--seed", "3", "--monkey", "1500", "--monkey-script", "m.script"};
  const std::string trace = first.play(monkey);
  ASSERT_EQ(second.play(monkey), trace);
  EXPECT_EQ(second.read("m.script"), first.read("m.script"));
  EXPECT_NE(trace.find("GameApp::shared <pointer 1>"), std::string::npos);
}
