#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/program.h"

namespace tibo::platform {

// Sets up a headless run as the options ask: the frame limit and the screenshots of chosen frames.
// A screenshot that cannot be written ends the run with RunOutputLost, which the runner reports
// with status 1.
void prepareHeadlessRun(HeadlessBackend& backend, const ProgramOptions& options);

// The screenshots asked for of frames that were never shown.
std::vector<std::string> missedScreenshots(const HeadlessBackend& backend,
                                           const ProgramOptions& options);

}  // namespace tibo::platform
