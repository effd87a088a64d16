#include "editor/beatable_check.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "editor/editor_state.h"
#include "editor/failure_report.h"
#include "editor/level_findings.h"
#include "editor/level_view.h"
#include "editor/main_loop.h"
#include "editor/tool_bar.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "routines/mouse.h"
#include "solver/grade.h"
#include "solver/solver.h"

namespace tibo::editor {

namespace {

constexpr int FramesBetweenRoutePoints = 4;
// The progress report that stands for the grading after a route was found.
constexpr long GradingReport = -1;
#ifdef __EMSCRIPTEN__
constexpr int GradingThreads = 1;  // the browser starts none
#else
constexpr int GradingThreads = 0;  // every core
#endif

// What the search shares with the editor's frames while it runs. The two take turns: at each of
// the solver's progress reports the search waits until a frame has shown it, and the frames wait
// for the next report. So the frames shown, and the point where an Esc read in one of them stops
// the search, follow the search's own course and not the machine's speed: a demo replays them
// the same on any machine, headless or not.
struct Search {
  std::atomic<bool> cancel{false};
  std::mutex mutex;
  std::condition_variable turn;
  bool reported = false;  // the search waits for a frame to show `states`
  bool finished = false;
  long states = 0;
  solver::SolveResult result;
  std::optional<solver::Grade> grade;  // once a route was found
  bool notGraded = false;              // the grade failed; the route found stands
  std::exception_ptr failure;
  bool noThread = false;  // the search never started

  void report(long statesSoFar) {
    std::unique_lock lock(mutex);
    states = statesSoFar;
    reported = true;
    turn.notify_all();
    turn.wait(lock, [this] { return !reported || cancel; });
  }
  void finish() {
    const std::lock_guard lock(mutex);
    finished = true;
    turn.notify_all();
  }
  // The states of the next report; nullopt once the search has finished.
  std::optional<long> nextReport() {
    std::unique_lock lock(mutex);
    turn.wait(lock, [this] { return reported || finished; });
    if (finished) return std::nullopt;
    return states;
  }
  void shown() {
    const std::lock_guard lock(mutex);
    reported = false;
    turn.notify_all();
  }
  void stop() {
    const std::lock_guard lock(mutex);
    cancel = true;
    turn.notify_all();
  }
};

// One frame of the editor while the search runs: the level and the tool bar as they are, the
// progress as the message, the arrow pointer. Esc cancels.
void showSearching(pc::Machine& machine, EditorState& state, Search& search, long states) {
  machine.clear();
  if (machine.inkey() == pc::KeyEsc) search.cancel = true;
  // Once this frame's key is read, the search goes on while the frame is drawn and shown.
  search.shown();
  readMouse(machine, state);
  drawLevelView(machine, state);
  drawToolBar(machine);
  drawToolBarMessage(machine, search.cancel             ? "Cancelling..."
                              : states == GradingReport ? "Grading the route..."
                                                        : "Checking: " + std::to_string(states) +
                                                              " states (Esc cancels)");
  state.mouse.x += 1;
  routines::DrawPointer(machine, state.mouse.x, state.mouse.y);
  machine.present();
}

// The grade, or nothing when it could not be made (no thread, no memory): the route found stands.
std::optional<solver::Grade> gradeOrNothing(const Level& level, Search& search) {
  try {
    return solver::gradeForPlay(level, search.result, GradingThreads, &search.cancel);
  } catch (const std::exception&) {
    search.notGraded = true;
    return std::nullopt;
  }
}

// The check is the grade's own search for the shortest route (rests, a key every 3 frames at
// most), so the grade goes on from the route it found.
void runSearch(const Level& level, const solver::SolveProgress& progress, Search& search) {
  try {
    search.result = solver::solveLevel(level, solver::playShortestOptions(GradingThreads), progress,
                                       &search.cancel);
    if (search.result.solved()) {
      // One frame says so; the grade has no progress of its own to show.
      progress(GradingReport);
      search.grade = gradeOrNothing(level, search);
    }
  } catch (...) {
    search.failure = std::current_exception();
  }
  search.finish();
}

#ifndef __EMSCRIPTEN__
// The worker is told to stop and waited for however the frames end (a closed window included).
class Worker {
 public:
  Worker(const Level& level, Search& search)
      : search_(search), thread_([&level, &search] {
          runSearch(
              level, [&search](long states) { search.report(states); }, search);
        }) {}
  ~Worker() {
    search_.stop();
    thread_.join();
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

 private:
  Search& search_;
  std::thread thread_;
};
#endif

#ifdef __EMSCRIPTEN__
// The browser starts no threads: the search runs here and shows each frame from its progress
// report, the same frames in the same turns; each present yields to the page.
void searchWhileShowing(pc::Machine& machine, EditorState& state, const Level& level,
                        Search& search) {
  runSearch(
      level, [&](long states) { showSearching(machine, state, search, states); }, search);
}
#else
void searchWhileShowing(pc::Machine& machine, EditorState& state, const Level& level,
                        Search& search) {
  std::optional<Worker> worker;
  try {
    worker.emplace(level, search);
  } catch (const std::system_error&) {
    // No thread to be had (a process limit, or no room for its stack): the check is not made.
    search.noThread = true;
    return;
  } catch (const std::bad_alloc&) {
    search.failure = std::current_exception();
    return;
  }
  while (const std::optional<long> states = search.nextReport()) {
    showSearching(machine, state, search, *states);
  }
}
#endif

// ", grade G" for the route a person can play; why there is no grade when there is none.
std::string gradeText(const Search& search) {
  if (search.notGraded) return ", not graded";
  const std::optional<solver::Grade>& grade = search.grade;
  if (!grade) return "";
  if (grade->route.solved()) return ", grade " + std::to_string(grade->grade);
  switch (grade->climbEnd) {
    case solver::SolveOutcome::Cancelled:
      return ", grade not checked";
    case solver::SolveOutcome::StateBudget:
      return ", no grade: gave up";
    default:
      return ", no grade: no route survives a key 2 frames off";
  }
}

// "No solution within 3000 frames", and under it a line for each thing seen wrong.
std::string noSolutionMessage(const Level& level) {
  std::string message =
      "No solution within " + std::to_string(solver::SolveOptions{}.maxFrames) + " frames";
  const std::vector<std::string> reasons = reasonsForNoSolution(level);
  if (!reasons.empty()) message += ":";
  for (const std::string& reason : reasons) message += "\n" + reason;
  return message;
}

std::string outcomeMessage(const Search& search, const Level& level) {
  if (search.noThread) return "Not checked: no thread for the search";
  if (search.failure) {
    try {
      std::rethrow_exception(search.failure);
    } catch (const std::bad_alloc&) {
      return "Not checked: out of memory";
    } catch (const std::exception& failure) {
      return "Not checked: " + failureMessage(failureNumberOf(failure));
    }
  }
  const solver::SolveResult& result = search.result;
  switch (result.outcome) {
    case solver::SolveOutcome::Found:
      return "Beatable in " + std::to_string(result.frames()) + " frames" + gradeText(search);
    case solver::SolveOutcome::NoSolution:
      return noSolutionMessage(level);
    case solver::SolveOutcome::StateBudget:
      return "Not checked: more than " + std::to_string(result.statesStored) + " states";
    case solver::SolveOutcome::Cancelled:
      break;
  }
  return "Check cancelled";
}

// Tibo's positions from frame `first` up to `end` (not included), every few frames and the last.
std::vector<RoutePoint> pointsOf(const std::vector<solver::TiboPosition>& positions, size_t first,
                                 size_t end) {
  std::vector<RoutePoint> route;
  end = std::min(end, positions.size());
  if (first >= end) return route;
  for (size_t i = first; i < end; i += FramesBetweenRoutePoints) {
    route.push_back(RoutePoint{positions[i].x, positions[i].y});
  }
  if ((end - 1 - first) % FramesBetweenRoutePoints != 0) {
    route.push_back(RoutePoint{positions[end - 1].x, positions[end - 1].y});
  }
  return route;
}

// The route shown: the one at the grade, as a person would play it, where there is one.
const solver::SolveResult& shownRoute(const Search& search) {
  if (search.grade && search.grade->route.solved()) return search.grade->route;
  return search.result;
}

std::vector<RoutePoint> routeOf(const Search& search) {
  const solver::SolveResult& route = shownRoute(search);
  if (!route.solved()) return {};
  return pointsOf(route.positions, 0, route.positions.size());
}

std::vector<RoutePoint> hardestSegmentOf(const Search& search) {
  if (!search.grade || !search.grade->route.solved()) return {};
  const solver::HardestSegment& hardest = search.grade->hardest;
  const auto first = static_cast<size_t>(hardest.firstFrame);
  // Its last position is the next segment's first.
  return pointsOf(search.grade->route.positions, first,
                  first + static_cast<size_t>(hardest.frames) + 1);
}

}  // namespace

void runBeatableCheck(pc::Machine& machine, EditorState& state) {
  const Level level = state.level;
  Search search;
  searchWhileShowing(machine, state, level, search);
  state.message = outcomeMessage(search, level);
  state.route = routeOf(search);
  state.hardestSegment = hardestSegmentOf(search);
  if (!search.failure && search.result.outcome == solver::SolveOutcome::NoSolution) {
    state.passThrough = passThroughObjects(level).boxes;
  }
}

}  // namespace tibo::editor
