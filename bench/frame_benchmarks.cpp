#include <benchmark/benchmark.h>

#include "bench/bench_backend.h"
#include "bench/max_level.h"
#include "bench/scenes.h"
#include "game/play_step.h"
#include "level/level_file.h"

namespace tibo::bench {

namespace {

// Runs a screen with one benchmark iteration per shown picture: the work between two pictures is
// one frame. The frame before the first picture (start-up, level loading) is not timed.
template <typename Screen>
void iteratePictures(benchmark::State& state, BenchBackend& backend, Screen runScreen) {
  backend.onShow = [&state] {
    if (!state.KeepRunning()) throw pc::ProgramEnd{};
  };
  try {
    runScreen();
  } catch (const pc::ProgramEnd&) {
    return;
  }
  state.SkipWithError("the screen ended before the benchmark did");
}

void emptyFrame(benchmark::State& state) {
  BenchBackend backend;
  pc::Machine machine(backend);
  machine.setGameScreen();
  for (auto _ : state) {
    machine.clear();
    machine.present();
  }
}

void gameFrame(benchmark::State& state) {
  MaxLevelFile file;
  BenchBackend backend;
  pc::Machine machine(backend);
  game::Game game(machine);
  long framesOfPlay = 0;
  game.onPlayFrame = [&framesOfPlay](const game::Game&) { ++framesOfPlay; };
  iteratePictures(state, backend, [&] { playLevelFile(game, file.path()); });
  // The last frame of play met the end of the benchmark instead of a picture.
  if (framesOfPlay != state.iterations() + 1) state.SkipWithError("the run left play");
}

void editorFrame(benchmark::State& state) {
  MaxLevelFile file;
  BenchBackend backend;
  backend.pointerReading = pc::PointerReading{400, 120, 0};
  pc::Machine machine(backend);
  editor::EditorState editorState;
  iteratePictures(state, backend, [&] { editLevelFile(machine, editorState, file.path()); });
}

void overviewFrame(benchmark::State& state) {
  MaxLevelFile file;
  BenchBackend backend;
  backend.pointerReading = pc::PointerReading{400, 120, 0};
  pc::Machine machine(backend);
  editor::EditorState editorState;
  iteratePictures(state, backend, [&] { overviewOfLevelFile(machine, editorState, file.path()); });
}

void titleMenuFrame(benchmark::State& state) {
  BenchBackend backend;
  backend.pointerReading = pc::PointerReading{100, 150, 0};
  pc::Machine machine(backend);
  game::Game game(machine);
  iteratePictures(state, backend, [&] { runTitleMenu(game); });
}

// What the level solver runs: the world of one frame, without drawing.
void playStepWithoutDrawing(benchmark::State& state) {
  MaxLevelFile file;
  BenchBackend backend;
  pc::Machine machine(backend);
  game::Game game(machine);
  readLevelFile(file.path(), game.level);
  game::placeTiboAtStart(game.state, game.level.header);
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::playStep(game, game::Drawing::Off));
  }
  if (game.state.tiboX != StandX || game.state.tiboY != StandY) state.SkipWithError("Tibo moved");
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(emptyFrame)->Name("baseline/empty_frame")->Unit(benchmark::kMicrosecond);
BENCHMARK(gameFrame)->Name("game/frame_max_level")->Unit(benchmark::kMicrosecond);
BENCHMARK(editorFrame)->Name("editor/frame_max_level")->Unit(benchmark::kMicrosecond);
BENCHMARK(overviewFrame)->Name("editor/overview_frame_max_level")->Unit(benchmark::kMicrosecond);
BENCHMARK(titleMenuFrame)->Name("title/frame")->Unit(benchmark::kMicrosecond);
BENCHMARK(playStepWithoutDrawing)->Name("game/play_step_no_drawing")->Unit(benchmark::kNanosecond);

}  // namespace tibo::bench
