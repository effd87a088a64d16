#pragma once

// A lock on a file, held for as long as any copy of this is kept: the file's descriptor stays open,
// and other processes that try to lock the file find it taken. Copies share the one descriptor,
// so that the state holding it stays a plain struct; two are equal when they hold the same lock.

#include <memory>
#include <utility>

#include "files/file_descriptor.h"

namespace tibo::files {

class HeldLock {
 public:
  HeldLock() = default;
  explicit HeldLock(FileDescriptor locked)
      : held_(std::make_shared<FileDescriptor>(std::move(locked))) {}

  bool isHeld() const { return held_ && held_->isOpen(); }
  void release() { held_.reset(); }

  bool operator==(const HeldLock&) const = default;

 private:
  std::shared_ptr<FileDescriptor> held_;
};

}  // namespace tibo::files
