#pragma once

#include <string>

#include "platform/headless/headless_backend.h"

namespace tibo::hostile {

// Shows the picture of a screenshot that a program wrote (--screenshot-at) on `backend`, so that
// the checks made of a shown picture apply to it: the colour indices as written, and colour 0
// showing as the colour of the file's palette entry 0. Throws std::runtime_error when the file is
// not such a screenshot.
void showScreenshot(const std::string& path, platform::HeadlessBackend& backend);

}  // namespace tibo::hostile
