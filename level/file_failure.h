#pragma once

// The level layer's name for the file failures of the PC: errno to the old machine's numbers.
#include "pc/file_failure.h"
