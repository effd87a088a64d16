#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/failure.h"
#include "platform/run_outputs.h"

namespace tibo::tibolevel {

// Exit codes of the tool.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;  // a level file failed, or no route was found
inline constexpr int ExitUsage = 2;    // the command line is wrong

using Arguments = std::span<const std::string>;

struct Subcommand {
  std::string_view name;
  std::string_view operands;  // as shown in the usage, e.g. "IN OUT"
  std::string_view summary;
  std::size_t operandCount;
  int (*run)(Arguments operands, std::ostream& out, std::ostream& err);
  // More operands allowed (options, checked by the subcommand); 0: exactly operandCount.
  std::size_t maxOperandCount = 0;
};

// Every subcommand, in the order the usage lists them.
std::span<const Subcommand> subcommands();

// Runs the tool on its arguments (without the program name) and gives the exit code.
int runTibolevel(Arguments arguments, std::ostream& out, std::ostream& err);

// True when `text` is a whole number from low to high, put in `value`.
bool parseCount(const std::string& text, long low, long high, long& value);

// Writes "error N: <message>" on `err` and gives ExitFailure.
int reportFailure(const files::Failure& failure, std::ostream& err);
// Writes "error 7: out of memory" on `err` and gives ExitFailure.
int reportOutOfMemory(std::ostream& err);

// An output file `path` of `kind` for `what` ("render") replaces only a file of its kind, as the
// programs' --record does: another file, a level named by mistake above all, is refused with the
// reason on `err`, and the answer is ExitUsage; nullopt when the output may be written.
std::optional<int> refusedOutput(const std::string& path, platform::OutputKind kind,
                                 std::string_view what, std::ostream& err);

int runCheck(Arguments operands, std::ostream& out, std::ostream& err);
int runCopy(Arguments operands, std::ostream& out, std::ostream& err);

}  // namespace tibo::tibolevel
