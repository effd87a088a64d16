#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"

namespace tibo::hostile {

// The line that the game's error screen shows below its heading for error `number`.
std::string errorLine(int number);

// Whether the last picture `shown` is the game's error screen for error `number`: a game screen
// picture whose colour 0 is black, with the heading and the error's line drawn in white.
::testing::AssertionResult showsErrorScreen(const platform::HeadlessBackend& shown, int number);

// Whether the prompt screen in `shown` begins with `lines`, a row each, as the editor prints them.
::testing::AssertionResult showsPromptLines(const platform::HeadlessBackend& shown,
                                            const std::vector<std::string>& lines);

}  // namespace tibo::hostile
