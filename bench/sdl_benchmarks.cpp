#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "bench/max_level.h"
#include "bench/scenes.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/argb_picture.h"
#include "platform/sdl/sdl_backend.h"

namespace tibo::bench {

namespace {

// The shown page of a frame of the max level, a second into play.
class MaxLevelPicture {
 public:
  MaxLevelPicture() {
    MaxLevelFile file;
    platform::HeadlessBackend backend;
    backend.setFrameLimit(60);
    pc::Machine machine(backend);
    game::Game game(machine);
    try {
      playLevelFile(game, file.path());
    } catch (const pc::ProgramEnd&) {
    }
    pixels_ = backend.shownPixels();
    background_ = backend.shownBackground();
  }
  pc::Picture picture() const {
    return pc::Picture{pc::GameWidth, pc::GameHeight, pixels_.data(), background_};
  }

 private:
  std::vector<uint8_t> pixels_;
  int background_ = 0;
};

void convertPage(benchmark::State& state) {
  const MaxLevelPicture page;
  const pc::Picture picture = page.picture();
  constexpr int Pitch = pc::GameWidth * 4;
  std::vector<uint8_t> texture(static_cast<size_t>(Pitch) * pc::GameHeight);
  for (auto _ : state) {
    platform::convertPicture(picture, texture.data(), Pitch);
    benchmark::ClobberMemory();
  }
}

// The whole show(): the copy kept for screenshots, the conversion into the streaming texture, the
// whole-number upscale, the smooth fit into the window and the present, without the display's
// vertical sync.
void presentPicture(benchmark::State& state) {
  // Without a display the window is made by SDL's offscreen driver.
  if (getenv("DISPLAY") == nullptr && getenv("SDL_VIDEODRIVER") == nullptr) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  const MaxLevelPicture page;
  const pc::Picture picture = page.picture();
  platform::SdlBackend backend(platform::SdlSettings{});
  for (auto _ : state) backend.show(picture);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(backend.window(), &width, &height);
  state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + " " +
                 SDL_GetCurrentVideoDriver());
}

}  // namespace

BENCHMARK(convertPage)->Name("sdl/convert_page")->Unit(benchmark::kMicrosecond);
BENCHMARK(presentPicture)->Name("sdl/present_default_window")->Unit(benchmark::kMicrosecond);

}  // namespace tibo::bench
