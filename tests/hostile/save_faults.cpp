#include "tests/hostile/save_faults.h"

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "tests/support/private_mounts.h"

namespace tibo::hostile {
namespace {

namespace fs = std::filesystem;

constexpr rlim_t FileSizeLimit = 16;

std::string systemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

void writeOldFile(const fs::path& directory, const std::string& fileName, std::string_view bytes) {
  std::ofstream out(directory / fileName, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + (directory / fileName).string());
}

class Mounted : public SaveFault {
 public:
  explicit Mounted(fs::path where) : where_(std::move(where)) {}
  ~Mounted() override { ::umount2(where_.c_str(), MNT_DETACH); }

 private:
  fs::path where_;
};

struct FullDisk : SaveFault {
  explicit FullDisk(const fs::path& directory) : disk(directory) {}
  test_support::SmallDisk disk;
};

// A file system of 16 KiB on the directory, the old file on it, the rest filled up.
std::unique_ptr<SaveFault> fullDisk(const fs::path& directory, const std::string& fileName,
                                    std::string_view oldBytes, std::string& whyNot) {
  auto fault = std::make_unique<FullDisk>(directory);
  if (!fault->disk.mounted()) {
    whyNot = fault->disk.whyNot();
    return nullptr;
  }
  writeOldFile(directory, fileName, oldBytes);
  fault->disk.fill();
  return fault;
}

// The directory bound onto itself read-only.
std::unique_ptr<SaveFault> readOnlyMount(const fs::path& directory, const std::string& fileName,
                                         std::string_view oldBytes, std::string& whyNot) {
  writeOldFile(directory, fileName, oldBytes);
  if (!test_support::ownMountNamespace(whyNot)) return nullptr;
  if (::mount(directory.c_str(), directory.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    whyNot = systemError("bind mount");
    return nullptr;
  }
  auto fault = std::make_unique<Mounted>(directory);
  if (::mount(nullptr, directory.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) !=
      0) {
    whyNot = systemError("remounting read-only");
    return nullptr;
  }
  return fault;
}

// The directory's write bits taken away, the old file in it still writable by anyone; the
// directory above it open to everyone, so that an ordinary user reaches it and keeps the editor's
// state beside it.
class WithoutWriteBits : public SaveFault {
 public:
  WithoutWriteBits(fs::path directory, const std::string& fileName)
      : directory_(std::move(directory)) {
    fs::permissions(directory_.parent_path(), fs::perms::all);
    fs::permissions(directory_ / fileName, fs::perms(0666));
    fs::permissions(directory_, fs::perms(0555));
  }
  ~WithoutWriteBits() override {
    std::error_code ignored;
    fs::permissions(directory_, fs::perms(0755), ignored);
  }
  bool bindsOrdinaryUsersOnly() const override { return true; }

 private:
  fs::path directory_;
};

std::unique_ptr<SaveFault> unwritableDirectory(const fs::path& directory,
                                               const std::string& fileName,
                                               std::string_view oldBytes, std::string&) {
  writeOldFile(directory, fileName, oldBytes);
  return std::make_unique<WithoutWriteBits>(directory, fileName);
}

// A limit on the size of any file this process writes; going past it fails the write (EFBIG)
// instead of raising SIGXFSZ.
class FileSizeLimited : public SaveFault {
 public:
  FileSizeLimited() {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous_;
    limited.rlim_cur = FileSizeLimit;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimited() override {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

std::unique_ptr<SaveFault> fileSizeLimit(const fs::path& directory, const std::string& fileName,
                                         std::string_view oldBytes, std::string&) {
  writeOldFile(directory, fileName, oldBytes);
  return std::make_unique<FileSizeLimited>();
}

// A second name for the old file, which a rename would cut off from the new contents.
std::unique_ptr<SaveFault> hardLinked(const fs::path& directory, const std::string& fileName,
                                      std::string_view oldBytes, std::string&) {
  writeOldFile(directory, fileName, oldBytes);
  fs::create_hard_link(directory / fileName, directory / "other-name.lev");
  return std::make_unique<SaveFault>();
}

std::unique_ptr<SaveFault> noFault(const fs::path& directory, const std::string& fileName,
                                   std::string_view oldBytes, std::string&) {
  writeOldFile(directory, fileName, oldBytes);
  return std::make_unique<SaveFault>();
}

const std::vector<SaveFaultCase> Faults{
    {"NoFault", noFault, 0, ""},
    {"FullDisk", fullDisk, 61, "Cannot save: the disk is full (61)"},
    {"FileSizeLimit", fileSizeLimit, 75, "Cannot save: the file would be too large (75)"},
    {"ReadOnlyMount", readOnlyMount, 75, "Cannot save: the folder is read-only (75)"},
    {"DirectoryWithoutWriteBits", unwritableDirectory, 0, ""},
    {"HardLinkedFile", hardLinked, 0, ""},
};

}  // namespace

const std::vector<SaveFaultCase>& saveFaults() {
  return Faults;
}

}  // namespace tibo::hostile
