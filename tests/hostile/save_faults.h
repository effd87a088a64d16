#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tibo::hostile {

// A fault that makes saving into one directory fail while it is in force; it ends with the
// object.
class SaveFault {
 public:
  virtual ~SaveFault() = default;
  // Whether the fault binds an ordinary user only (root writes past permission bits): the save
  // must then run as one.
  virtual bool bindsOrdinaryUsersOnly() const { return false; }
};

// How to bring a fault about. `arm` puts `oldBytes` into `directory`/`fileName` (the file that the
// failed Save must leave whole) and then arms the fault; it answers nullptr and says why in
// `whyNot` when this machine cannot have the fault.
struct SaveFaultCase {
  std::string label;
  std::unique_ptr<SaveFault> (*arm)(const std::filesystem::path& directory,
                                    const std::string& fileName, std::string_view oldBytes,
                                    std::string& whyNot);
  int errorNumber;      // 0: no fault, the save goes through
  std::string message;  // what the editor says of the fault
};

inline void PrintTo(const SaveFaultCase& fault, std::ostream* out) {
  *out << fault.label;
}

const std::vector<SaveFaultCase>& saveFaults();

}  // namespace tibo::hostile
