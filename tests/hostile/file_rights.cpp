/*
 * Puts root's file override rights aside and takes them back through the raw capget and capset
 * calls, and tests whether a path can be opened. Capabilities belong to a thread, so the object
 * must be destroyed on the thread that made it.
 */
#include "tests/hostile/file_rights.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tibo::hostile {
namespace {

struct Capabilities {
  // Pid 0 means the calling thread. Version 3 spreads the capability bits over two 32-bit blocks.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

// Both numbers are below 32, so both bits lie in data[0].
constexpr unsigned FileOverrideBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool readCapabilities(Capabilities& caps) {
  return ::syscall(SYS_capget, &caps.header, caps.data) == 0;
}

bool writeCapabilities(Capabilities& caps) {
  return ::syscall(SYS_capset, &caps.header, caps.data) == 0;
}

}  // namespace

OrdinaryFileRights::OrdinaryFileRights() {
  if (::geteuid() != 0) {
    inForce_ = true;
    return;
  }
  Capabilities caps;
  if (!readCapabilities(caps)) {
    why_ = std::string("capget: ") + std::strerror(errno);
    return;
  }
  // Clears only the effective bits; dropping the permitted ones would make the way back
  // impossible.
  caps.data[0].effective &= ~FileOverrideBits;
  if (!writeCapabilities(caps)) {
    why_ = std::string("capset: ") + std::strerror(errno);
    return;
  }
  inForce_ = dropped_ = true;
}

OrdinaryFileRights::~OrdinaryFileRights() {
  if (!dropped_) return;
  Capabilities caps;
  if (!readCapabilities(caps)) return;
  // The rights stayed in the permitted set, so they can be taken up again.
  caps.data[0].effective |= caps.data[0].permitted & FileOverrideBits;
  writeCapabilities(caps);
}

bool cannotOpenForReading(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;
  ::close(fd);
  return false;
}

}  // namespace tibo::hostile
