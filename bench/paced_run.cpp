// A paced run: the real tibo2 frame loop on a level, on a backend with a real clock and real
// sleeping, read once a second. It prints one row of the pacing table:
//
//   tibo_paced --fps 25 [--seconds 60] [--quantum-us 13] [--sdl] [--level FILE] [--trace]
//
// --sdl shows every picture in an SDL window (the offscreen driver when there is no display)
// instead of showing nothing; --trace prints the HUD's fps of every second on standard error.
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/max_level.h"
#include "bench/realtime_backend.h"
#include "bench/scenes.h"
#include "game/game.h"

#ifdef TIBO_PACED_WITH_SDL
#include "platform/sdl/sdl_backend.h"
#endif

namespace tibo::bench {

namespace {

struct Settings {
  int targetFps = 25;
  int seconds = 60;
  double quantum = 13e-6;
  bool sdl = false;
  bool trace = false;
  std::string level;  // the max level when empty
};

// The first second of the steady part of a run; the ones before it are the governor's start.
constexpr int SteadyFrom = 10;

[[noreturn]] void usage(const char* problem) {
  std::cerr << "tibo_paced: " << problem << "\n"
            << "usage: tibo_paced --fps N [--seconds S] [--quantum-us Q] [--sdl] [--level FILE]"
               " [--trace]\n";
  std::exit(2);
}

Settings parse(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage(("no value after " + option).c_str());
      return argv[++i];
    };
    if (option == "--fps") {
      settings.targetFps = std::stoi(value());
    } else if (option == "--seconds") {
      settings.seconds = std::stoi(value());
    } else if (option == "--quantum-us") {
      settings.quantum = std::stod(value()) * 1e-6;
    } else if (option == "--level") {
      settings.level = value();
    } else if (option == "--sdl") {
      settings.sdl = true;
    } else if (option == "--trace") {
      settings.trace = true;
    } else {
      usage(("unknown option " + option).c_str());
    }
  }
  if (settings.seconds <= SteadyFrom) usage("--seconds must be above 10");
  return settings;
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

#ifdef TIBO_PACED_WITH_SDL
class PacedSdlBackend : public platform::SdlBackend {
 public:
  explicit PacedSdlBackend(double quantum)
      : SdlBackend(platform::SdlSettings{}), quantum_(quantum) {}
  double delayQuantum() const override { return quantum_; }

 private:
  double quantum_;
};
#endif

std::unique_ptr<pc::Backend> makeBackend(const Settings& settings) {
  if (!settings.sdl) return std::make_unique<RealTimeBackend>(settings.quantum);
#ifdef TIBO_PACED_WITH_SDL
  if (getenv("DISPLAY") == nullptr && getenv("SDL_VIDEODRIVER") == nullptr) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  return std::make_unique<PacedSdlBackend>(settings.quantum);
#else
  usage("built without SDL");
#endif
}

// The HUD's fps read at the first frame of every second of the run, and the CPU time spent from
// second 10 to the end.
struct Readings {
  std::vector<int> fps;  // fps[k - 1] read at second k
  double steadyCpu = 0;
  double steadyWall = 0;
};

Readings run(const Settings& settings) {
  std::optional<MaxLevelFile> maxLevel;
  if (settings.level.empty()) maxLevel.emplace();
  const std::string level = settings.level.empty() ? maxLevel->path() : settings.level;

  std::unique_ptr<pc::Backend> backend = makeBackend(settings);
  pc::Machine machine(*backend);
  game::Game game(machine);
  game.state.targetFps = static_cast<int16_t>(settings.targetFps);
  Readings readings;
  std::optional<double> start;
  double steadyCpuStart = 0;
  double steadyWallStart = 0;
  game.onPlayFrame = [&](const game::Game& played) {
    const double now = backend->now();
    if (!start) start = now;
    while (now - *start >= static_cast<double>(readings.fps.size() + 1)) {
      readings.fps.push_back(played.state.fps);
      const int second = static_cast<int>(readings.fps.size());
      if (settings.trace) std::cerr << "second " << second << ": fps " << played.state.fps << "\n";
      if (second == SteadyFrom) {
        steadyCpuStart = cpuSeconds();
        steadyWallStart = now;
      }
      if (second == settings.seconds) {
        readings.steadyCpu = cpuSeconds() - steadyCpuStart;
        readings.steadyWall = now - steadyWallStart;
        throw pc::ProgramEnd{};
      }
    }
  };
  try {
    playLevelFile(game, level);
  } catch (const pc::ProgramEnd&) {
  }
  return readings;
}

bool onTarget(int fps, int target) {
  return std::abs(fps - target) <= 1;
}

std::string percent(double share, int decimals = 0) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f %%", decimals, share * 100);
  return text;
}

// | target | backend | quantum | within ±1 (s10-) | first within ±1 | within ±1 after | CPU | fps |
void printRow(const Settings& settings, const Readings& readings) {
  const int target = settings.targetFps;
  const std::vector<int>& fps = readings.fps;
  int steadyOn = 0;
  for (size_t k = SteadyFrom; k <= fps.size(); ++k) steadyOn += onTarget(fps[k - 1], target);
  const int steadyCount = static_cast<int>(fps.size()) - SteadyFrom + 1;
  size_t first = 0;  // the first second within ±1, 0 for none
  for (size_t k = 1; k <= fps.size() && first == 0; ++k) {
    if (onTarget(fps[k - 1], target)) first = k;
  }
  std::string afterFirst = "-";
  if (first != 0 && first < fps.size()) {
    int on = 0;
    for (size_t k = first + 1; k <= fps.size(); ++k) on += onTarget(fps[k - 1], target);
    afterFirst = percent(static_cast<double>(on) / static_cast<double>(fps.size() - first));
  }
  std::string samples;
  for (size_t k = SteadyFrom; k <= fps.size(); k += 10) {
    samples += (samples.empty() ? "" : " ") + std::to_string(fps[k - 1]);
  }
  char quantum[32];
  std::snprintf(quantum, sizeof quantum, "%g µs", settings.quantum * 1e6);
  std::cout << "| " << target << " | " << (settings.sdl ? "SDL" : "headless") << " | " << quantum
            << " | " << percent(static_cast<double>(steadyOn) / steadyCount) << " | "
            << (first == 0 ? std::string("never") : std::to_string(first) + " s") << " | "
            << afterFirst << " | " << percent(readings.steadyCpu / readings.steadyWall, 1) << " | "
            << samples << " |" << std::endl;
}

}  // namespace

}  // namespace tibo::bench

int main(int argc, char** argv) {
  const tibo::bench::Settings settings = tibo::bench::parse(argc, argv);
  const tibo::bench::Readings readings = tibo::bench::run(settings);
  if (static_cast<int>(readings.fps.size()) < settings.seconds) {
    std::cerr << "tibo_paced: the run left play after " << readings.fps.size() << " s\n";
    return 1;
  }
  tibo::bench::printRow(settings, readings);
  return 0;
}
