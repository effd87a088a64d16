#include "level/table_room.h"

#include <string>

#include "files/failure.h"
#include "level/level.h"

namespace tibo {

void requireTableRoom(int count, const char* kind) {
  if (count > MaxObjectsPerKind) {
    throw files::Failure(files::error_number::SubscriptOutOfRange,
                         "subscript out of range: " + std::to_string(count) + " " + kind +
                             ", at most " + std::to_string(MaxObjectsPerKind));
  }
}

}  // namespace tibo
