#include "tools/tibolevel/subcommands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <new>
#include <ostream>

#include "tools/tibolevel/render_command.h"
#include "tools/tibolevel/solve_command.h"

namespace tibo::tibolevel {
namespace {

constexpr std::array<Subcommand, 5> Table{{
    {"check", "FILE", "read FILE and print its header and counts", 1, runCheck},
    {"copy", "IN OUT", "read IN and write it to OUT as the editor saves it", 2, runCopy},
    {"solve", "FILE [OPTIONS]",
     "the shortest input into the goal, a key every 3\n"
     "                  frames at most (tibolevel solve --help for the options)",
     1, runSolve, 14},
    {"grade", "FILE|DIR [OPTIONS]",
     "the largest key gap (3 to 12) at\n"
     "                  which a route survives two frames' jitter, resting on the way;\n"
     "                  for DIR a table of its .lev files (tibolevel grade --help)",
     1, runGrade, 8},
    {"render", "FILE OUT.png", "draw the whole level at 1:1 into a PNG picture", 2, runRender},
}};

void printUsage(std::ostream& stream) {
  stream << "usage: tibolevel SUBCOMMAND ARGUMENTS...\n"
            "       tibolevel --help\n\n"
            "subcommands:\n";
  for (const Subcommand& subcommand : Table) {
    std::string line = "  " + std::string(subcommand.name) + " " + std::string(subcommand.operands);
    // Summaries start at column 18, or two spaces after a longer entry: "  check FILE" grows from
    // 12 to 18, "  solve FILE [OPTIONS]" from 22 to 24.
    line.resize(std::max<std::size_t>(line.size() + 2, 18), ' ');
    stream << line << subcommand.summary << "\n";
  }
  stream << "\nExit status: 0 on success, 1 when a level file fails (\"error N: ...\" on\n"
            "standard error, N being the game's error number; for solve and grade also no\n"
            "route or a search that ran out of states), 2 for a wrong command line.\n";
}

bool isHelp(const std::string& argument) {
  return argument == "--help" || argument == "-h" || argument == "help";
}

}  // namespace

std::span<const Subcommand> subcommands() {
  return Table;
}

// The ptr == end test rejects trailing text such as "12x". A number that parses but lies outside
// low to high is still stored in value, so callers must not use it after false.
bool parseCount(const std::string& text, long low, long high, long& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= low && value <= high;
}

int reportFailure(const files::Failure& failure, std::ostream& err) {
  err << "error " << failure.number() << ": " << failure.what() << "\n";
  return ExitFailure;
}

int reportOutOfMemory(std::ostream& err) {
  err << "error " << files::error_number::OutOfMemory << ": out of memory\n";
  return ExitFailure;
}

std::optional<int> refusedOutput(const std::string& path, platform::OutputKind kind,
                                 std::string_view what, std::ostream& err) {
  const std::optional<std::string> refusal = platform::refusedReplacement(path, kind, what);
  if (!refusal) return std::nullopt;
  err << "tibolevel: " << *refusal << "; remove it first to write there\n";
  return ExitUsage;
}

int runTibolevel(Arguments arguments, std::ostream& out, std::ostream& err) {
  if (arguments.empty()) {
    printUsage(err);
    return ExitUsage;
  }
  if (isHelp(arguments.front())) {
    printUsage(out);
    return ExitSuccess;
  }
  const auto found = std::find_if(Table.begin(), Table.end(), [&](const Subcommand& subcommand) {
    return subcommand.name == arguments.front();
  });
  if (found == Table.end()) {
    err << "tibolevel: unknown subcommand \"" << arguments.front() << "\"\n";
    printUsage(err);
    return ExitUsage;
  }
  const Arguments operands = arguments.subspan(1);
  const std::size_t most = std::max(found->operandCount, found->maxOperandCount);
  if (operands.size() < found->operandCount || operands.size() > most) {
    err << "usage: tibolevel " << found->name << " " << found->operands << "\n";
    return ExitUsage;
  }
  try {
    return found->run(operands, out, err);
  } catch (const files::Failure& failure) {
    return reportFailure(failure, err);
  } catch (const std::bad_alloc&) {
    return reportOutOfMemory(err);
  } catch (const std::exception& failure) {
    err << "tibolevel: " << failure.what() << "\n";
    return ExitFailure;
  }
}

}  // namespace tibo::tibolevel
