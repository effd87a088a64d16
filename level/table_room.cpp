/*
 * Rejects an object count above the table size with a Failure; a count equal to MaxObjectsPerKind
 * still fits, and negative counts pass.
 */
#include "level/table_room.h"

#include <string>

#include "level/level.h"
#include "pc/failure.h"

namespace tibo {

void requireTableRoom(int count, const char* kind) {
  if (count > MaxObjectsPerKind) {
    throw Failure(error_number::SubscriptOutOfRange,
                  "subscript out of range: " + std::to_string(count) + " " + kind + ", at most " +
                      std::to_string(MaxObjectsPerKind));
  }
}

}  // namespace tibo
