#include "options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/decimal_text.h"
#include "script.h"

namespace runner {
namespace {

constexpr int kLargestSurface = 16384;

constexpr std::string_view kOptionNames[] = {
    "--help",        "--headless", "--window", "--stats",       "--verbose",       "--control",
    "--script",      "--trace",    "--data",   "--assets",      "--pictures",      "--demo-dir",
    "--size",        "--seed",     "--monkey", "--monkey-hint", "--monkey-growth", "--monkey-script",
    "--monkey-quit", "--check",    "--record",
};

// Insertions, deletions and substitutions that turn `a` into `b`.
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

bool readUnsigned(const std::string& text, std::uint32_t& out) {
  const char* end = text.data() + text.size();
  const auto [stop, status] = std::from_chars(text.data(), end, out);
  return status == std::errc() && stop == end && !text.empty();
}

bool readPixels(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  const auto [stop, status] = std::from_chars(text.data(), end, out);
  return status == std::errc() && stop == end && out > 0 && out <= kLargestSurface;
}

bool readMonkeyValue(const std::string& name, const std::string& text, Options& o, std::string& error) {
  const char* end = text.data() + text.size();
  if (name == "--monkey") {
    const auto [stop, status] = std::from_chars(text.data(), end, o.monkey);
    if (status == std::errc() && stop == end && o.monkey > 0) return true;
    error = "--monkey needs a whole number of events of 1 or more, got \"" + text + "\"";
    return false;
  }
  if (name == "--monkey-growth") {
    const auto [stop, status] = std::from_chars(text.data(), end, o.monkeyGrowthMb);
    if (status == std::errc() && stop == end && o.monkeyGrowthMb > 0) return true;
    error = "--monkey-growth needs a whole number of megabytes of 1 or more, got \"" + text + "\"";
    return false;
  }
  const auto [stop, status] = engine::readDecimal(text.data(), end, o.monkeyHint);
  if (status == std::errc() && stop == end && o.monkeyHint >= 0 && o.monkeyHint <= 1) return true;
  error = "--monkey-hint needs a probability from 0 to 1, got \"" + text + "\"";
  return false;
}

bool checkMonkeyOptions(Options& o, std::string& error) {
  if (o.monkey > 0 && (!o.script.empty() || o.control || o.mode == Mode::Window)) {
    error = "--monkey plays headless on its own; it cannot be used with --script, --control or --window";
    return false;
  }
  if (o.check && o.script.empty()) {
    error = "--check needs --script";
    return false;
  }
  if (o.monkey > 0) o.mode = Mode::Headless;
  return true;
}

}  // namespace

std::string nearestOption(const std::string& name) {
  // A slip of a letter or two; more than a third of the word changed is another word.
  const std::size_t allowed = std::max<std::size_t>(1, std::min<std::size_t>(2, name.size() / 3));
  std::string_view best;
  std::size_t bestDistance = allowed + 1;
  for (const std::string_view option : kOptionNames) {
    const std::size_t distance = editDistance(name, option);
    if (distance < bestDistance) {
      best = option;
      bestDistance = distance;
    }
  }
  return std::string(best);
}

std::optional<engine::Size> parseSize(const std::string& text) {
  const std::size_t cross = text.find('x');
  if (cross == std::string::npos) return std::nullopt;
  int width = 0;
  int height = 0;
  const std::string_view all(text);
  if (!readPixels(all.substr(0, cross), width) || !readPixels(all.substr(cross + 1), height))
    return std::nullopt;
  return engine::Size{static_cast<float>(width), static_cast<float>(height)};
}

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // Every option but the flags takes the next argument as its value.
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size()) {
        parsed.error = name + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    std::string text;
    if (name == "--help" || name == "-h") {
      o.help = true;
    } else if (name == "--headless") {
      o.mode = Mode::Headless;
    } else if (name == "--window") {
      o.mode = Mode::Window;
    } else if (name == "--stats") {
      o.stats = true;
    } else if (name == "--verbose") {
      o.verbose = true;
    } else if (name == "--control") {
      o.control = true;
    } else if (name == "--script") {
      if (!value(o.script)) return parsed;
    } else if (name == "--trace") {
      if (!value(o.trace)) return parsed;
    } else if (name == "--record") {
      if (!value(o.record)) return parsed;
    } else if (name == "--data") {
      if (!value(o.data)) return parsed;
    } else if (name == "--assets") {
      if (!value(o.assets)) return parsed;
    } else if (name == "--pictures") {
      if (!value(o.pictures)) return parsed;
    } else if (name == "--demo-dir") {
      if (!value(o.demoFolder)) return parsed;
    } else if (name == "--size") {
      if (!value(text)) return parsed;
      o.size = parseSize(text);
      if (!o.size) {
        parsed.error = "--size needs WxH in whole pixels from 1 to " + std::to_string(kLargestSurface) +
                       ", got \"" + text + "\"";
        return parsed;
      }
    } else if (name == "--seed") {
      if (!value(text)) return parsed;
      std::uint32_t seed = 0;
      if (!readUnsigned(text, seed)) {
        parsed.error = "--seed needs a whole number from 0 to 4294967295, got \"" + text + "\"";
        return parsed;
      }
      o.seed = seed;
    } else if (name == "--monkey" || name == "--monkey-hint" || name == "--monkey-growth") {
      if (!value(text) || !readMonkeyValue(name, text, o, parsed.error)) return parsed;
    } else if (name == "--monkey-script") {
      if (!value(o.monkeyScript)) return parsed;
    } else if (name == "--monkey-quit") {
      o.monkeyQuit = true;
    } else if (name == "--check") {
      o.check = true;
    } else {
      parsed.error = "unknown option \"" + name + "\"";
      const std::string nearest = nearestOption(name);
      if (!nearest.empty()) parsed.error += "; did you mean " + nearest + "?";
      return parsed;
    }
  }
  if (!checkMonkeyOptions(o, parsed.error)) return parsed;

  if (!o.script.empty() && o.control) {
    parsed.error = "--script and --control cannot be used together";
  } else if (!o.record.empty() &&
             (!o.script.empty() || o.control || o.mode == Mode::Headless || o.monkey > 0)) {
    parsed.error =
        "--record writes what a person plays in the window; it cannot be used with --headless, "
        "--script, --control or --monkey";
  } else if (o.mode == Mode::Window && o.control) {
    parsed.error = "--control runs headless; it cannot be used with --window";
  } else if (o.mode != Mode::Window && (!o.script.empty() || o.control)) {
    o.mode = Mode::Headless;
  }
  // Only a window has a person to record.
  if (!o.record.empty() && o.mode == Mode::Automatic) o.mode = Mode::Window;
  if (o.control && o.trace.empty()) o.trace = "-";
  return parsed;
}

std::string helpText(const std::string& defaultAssets) {
  std::string text =
      "Usage: tumblenest [options]\n"
      "\n"
      "Plays Tumblenest. With a display it opens a window (800 x 480, resizable; the mouse is a touch,\n"
      "Escape is the back key). Without one, or with --headless, it runs the same game on a software\n"
      "renderer and a virtual clock (1/60 s a frame) with recorded sound and host calls; with neither\n"
      "--script nor --control it then plays a short demonstration and names the folder it wrote.\n"
      "\n"
      "Options:\n"
      "  --headless          run without a window\n"
      "  --window            open a window even when no display is detected; exits 2 if none opens\n"
      "  --script FILE       run FILE's commands headless, then end; a bad line stops before the start.\n"
      "                      With --window the window plays them: real frames on the frame schedule,\n"
      "                      the game's clock one frame per frame as headless, shots read back from\n"
      "                      the renderer, no mouse, and the window closes at the end; the seed, data\n"
      "                      and pictures folders default as headless\n"
      "  --control           run headless, reading commands from standard input as they arrive; each\n"
      "                      command is answered with one JSON line {\"reply\": ..., \"ok\": ...}, with\n"
      "                      a \"warning\" where it was played but perhaps not as meant (a touch\n"
      "                      outside the 800 x 480 design area)\n"
      "  --trace FILE        write what happens as JSON lines to FILE (\"-\": standard output, the\n"
      "                      default with --control); in a window as well as headless\n"
      "  --record FILE       window: write what the person plays (touches, the back key, trips to the\n"
      "                      background and back, the host's answers) as a script that --headless\n"
      "                      --script FILE replays to the same trace; the game's clock runs one frame\n"
      "                      per 1/60 s meanwhile, and the script begins with the seed and settings\n"
      "  --size WxH          the drawing surface in pixels (default 800x480): headless, or the window's\n"
      "                      first size\n"
      "  --seed N            seed of the random source (headless default 1; a window starts from a random "
      "seed)\n"
      "  --data DIR          settings and photos (window default: the user's data folder; headless\n"
      "                      default: a fresh temporary folder, removed at the end)\n"
      "  --assets DIR        the asset folder, or an archive FILE.zip packed from one (default: " +
      defaultAssets +
      ")\n"
      "  --pictures DIR      window: where the host copies saved photos (default: the user's pictures\n"
      "                      folder)\n"
      "  --demo-dir DIR      headless demonstration: write into DIR (default: a new temporary folder)\n"
      "  --monkey N          play N random events headless (taps and drags aimed mostly at what the scene\n"
      "                      tree shows as touchable, holds, keys, background, host callbacks), checking\n"
      "                      after every frame: no node leaked when the main menu settles again, a button\n"
      "                      answers within 60 s of game time while touches arrive, a press on an\n"
      "                      answering button is taken, at most one sparkle, photo view and exit dialog,\n"
      "                      no end of the game without the quit answer. A break exits with 1, the seed,\n"
      "                      the event and the last 50 events; the end reports what was reached (scenes,\n"
      "                      bath steps, feeding turns, wardrobe categories, photos taken and saved)\n"
      "  --monkey-hint P     how often a monkey event plays along (default 0.5): the item the hint shows;\n"
      "                      where there is no hint, each button of the scene once a visit, the item such\n"
      "                      a press changed, then onwards to the scene entered least often\n"
      "  --monkey-script F   write the played events there as a script (default monkey-SEED.script)\n"
      "  --monkey-quit       let the monkey play the quit answers (the dialog's Yes, alert 11 button 2)\n"
      "  --monkey-growth MB  break when the resident memory at the end is more than MB megabytes above\n"
      "                      what it was after the first quarter of the events (the end report gives\n"
      "                      both figures and the peak)\n"
      "  --check             with --script: the monkey's checks after every frame (a monkey run's replay)\n"
      "  --stats             at the end, print per scene the frames, the median, p99 and longest\n"
      "                      frame time, the frames over 16.7 ms and the draw calls (the trace's end\n"
      "                      event carries them too), and how long after the process started the\n"
      "                      first frame was presented. Headless the time is the CPU time of the\n"
      "                      frame's work; in a window it is the wall time of drawing and\n"
      "                      presenting, followed by the intervals between presented frames and\n"
      "                      the process's share of a core while the window ran; last, the most\n"
      "                      memory the process held (resident, from the kernel) and what it held\n"
      "                      at the end\n"
      "  --verbose           also show the game's debug lines on the terminal (the trace always has\n"
      "                      them); warnings and errors are shown either way\n"
      "  --help              this text\n"
      "\n";
  text += scriptCommandHelp();
  text +=
      "\n"
      "Trace: one JSON object a line, each with \"t\" (game seconds since launch), \"frame\" and \"ev\":\n"
      "  scene {name}            a scene handed to the stage, named after its class; it follows the\n"
      "                          events of the scene's set-up (its pictures, sounds and host calls)\n"
      "  music, effect {op, path, loop}\n"
      "  host {class, call, arg} a call into the host shell (arg: string or null)\n"
      "  picture {path, x, y, tag}  a sprite given a picture; x, y: its position in its parent; a\n"
      "                          picture from the data folder (a photo) is \"<data>/NAME\"\n"
      "  log {text}              an engine log line; addresses (0x...) as <pointer 1>, <pointer 2>, ...\n"
      "  touch {phase, id, x, y}, key {code}, alert {id, button}, app {state}, shot {path as named},\n"
      "  window {w, h}           input and life-cycle events as the runner delivers them\n"
      "  end {reason}            the last line\n";
  return text;
}

}  // namespace runner
