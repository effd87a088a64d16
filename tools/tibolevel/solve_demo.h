#pragma once

#include <string>
#include <vector>

#include "platform/demo/demo.h"
#include "solver/solver.h"

namespace tibo::tibolevel {

// The picture number of the first frame of play when tibo2 starts with `levelPath` on its
// command line, found by starting the real game on the headless backend. Throws Failure when the
// level does not start.
long firstPlayPicture(const std::string& levelPath);

// The keys as demo input: the key of frame i of play at picture firstPicture + i. The demo ends
// `linger` pictures after the goal frame, once the completion screen has been seen.
platform::Demo solutionDemo(const std::vector<solver::SolveKey>& keys, long firstPicture,
                            long linger);

}  // namespace tibo::tibolevel
