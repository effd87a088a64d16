#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tibo::test_support {

// Mounts made from here on stay in this process and the programs it starts: a mount namespace of
// its own, cut off from the machine's. It needs root; false, and why in `whyNot`, where the
// machine does not allow it.
inline bool ownMountNamespace(std::string& whyNot) {
  const auto failed = [&whyNot](const char* what) {
    whyNot = std::string(what) + ": " + std::strerror(errno);
    return false;
  };
  if (::unshare(CLONE_NEWNS) != 0) return failed("unshare(CLONE_NEWNS)");
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return failed("making / private");
  }
  return true;
}

// A file system of 16 KiB mounted on a directory, in the process's own mount namespace, for as
// long as it lives: `mounted()` says whether it is there and `whyNot()` why not.
class SmallDisk {
 public:
  explicit SmallDisk(std::filesystem::path directory) : directory_(std::move(directory)) {
    if (!ownMountNamespace(whyNot_)) return;
    if (::mount("tibo-small", directory_.c_str(), "tmpfs", 0, "size=16k") != 0) {
      whyNot_ = std::string("mounting a tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(directory_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& whyNot() const { return whyNot_; }

  // Fills the disk with a file named "filler" until at most `leftBytes` are free (the disk counts
  // in pages of 4 KiB), so that writing more fails with ENOSPC.
  void fill(std::uintmax_t leftBytes = 0) const {
    std::ofstream filler(directory_ / "filler", std::ios::binary);
    const std::vector<char> block(1024, 'f');
    while (std::filesystem::space(directory_).available > leftBytes &&
           filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
           filler.flush()) {
    }
  }

 private:
  std::filesystem::path directory_;
  bool mounted_ = false;
  std::string whyNot_;
};

}  // namespace tibo::test_support
