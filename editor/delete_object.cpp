#include "editor/delete_object.h"

#include "editor/object_hits.h"

namespace tibo::editor {

bool deleteObjectAt(Level& level, int x, int y) {
  const std::optional<ObjectRef> hit = objectAt(level, x, y);
  if (!hit) return false;
  removeObject(level, *hit);
  return true;
}

}  // namespace tibo::editor
