#pragma once

#include <string>

namespace tibo::hostile {

// While it lives, the permission bits of files bind this thread as they bind an ordinary user:
// root's rights to read and write past them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) are put
// aside, and given back at the end. Without root there is nothing to put aside.
class OrdinaryFileRights {
 public:
  OrdinaryFileRights();
  ~OrdinaryFileRights();
  OrdinaryFileRights(const OrdinaryFileRights&) = delete;
  OrdinaryFileRights& operator=(const OrdinaryFileRights&) = delete;

  // False when the rights could not be put aside; `why()` says what went wrong.
  bool inForce() const { return inForce_; }
  const std::string& why() const { return why_; }

 private:
  bool inForce_ = false;
  bool dropped_ = false;
  std::string why_;
};

// True when opening `path` for reading fails now (the test's precondition for "unreadable").
bool cannotOpenForReading(const std::string& path);

}  // namespace tibo::hostile
