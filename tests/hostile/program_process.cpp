#include "tests/hostile/program_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "tests/support/unprivileged_child.h"

extern char** environ;

namespace tibo::hostile {
namespace {

// A program that hangs is ended by SIGALRM after this time, unless it handles the signal, and the
// run then reports -SIGALRM.
constexpr unsigned LongestRunSeconds = 180;

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// In the forked child: only calls that are safe there, then the program or _exit.
bool limited(int resource, rlim_t most) {
  const rlimit limit{most, most};
  return most == RLIM_INFINITY || ::setrlimit(resource, &limit) == 0;
}

[[noreturn]] void becomeProgram(const std::filesystem::path& directory, const std::string& program,
                                std::vector<char*>& argv, std::vector<char*>& environment,
                                int output, const ProcessTerms& terms) {
  const int nothing = ::open("/dev/null", O_RDONLY);
  if (nothing < 0 || ::dup2(nothing, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 ||
      ::dup2(output, STDERR_FILENO) < 0 || ::chdir(directory.c_str()) != 0) {
    ::_exit(126);
  }
  if (terms.asOrdinaryUser && ::geteuid() == 0) {
    const gid_t groups[] = {test_support::SharedGroup};
    if (::setgroups(1, groups) != 0 || ::setgid(test_support::NobodyGroup) != 0 ||
        ::setuid(test_support::NobodyUser) != 0) {
      ::_exit(CouldNotGiveUpRoot);
    }
  }
  if (!limited(RLIMIT_FSIZE, terms.fileSizeLimit) || !limited(RLIMIT_NPROC, terms.processLimit) ||
      !limited(RLIMIT_AS, terms.addressSpace)) {
    ::_exit(126);
  }
  ::signal(SIGXFSZ, SIG_DFL);  // an ignored signal stays ignored across exec: the program decides
  ::alarm(LongestRunSeconds);  // kept across exec
  ::execve(program.c_str(), argv.data(), environment.data());
  ::_exit(127);
}

std::string contentsOf(FILE* file) {
  std::string text;
  // The child shares this file's offset and leaves it at the end of its output; without the rewind
  // nothing would be read.
  std::rewind(file);
  char buffer[4096];
  for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    text.append(buffer, count);
  }
  return text;
}

// This process's environment with the player's folders moved below `directory`.
std::vector<std::string> hermeticEnvironment(const std::filesystem::path& directory) {
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::strncmp(*variable, "XDG_DATA_HOME=", 14) != 0 &&
        std::strncmp(*variable, "XDG_CONFIG_HOME=", 16) != 0 &&
        std::strncmp(*variable, "XDG_STATE_HOME=", 15) != 0) {
      variables.emplace_back(*variable);
    }
  }
  const std::filesystem::path absolute = std::filesystem::absolute(directory);
  variables.push_back("XDG_DATA_HOME=" + (absolute / ".no-player-data").string());
  variables.push_back("XDG_CONFIG_HOME=" + (absolute / ".no-player-config").string());
  variables.push_back("XDG_STATE_HOME=" + (absolute / PlayerStateFolder).string());
  return variables;
}

}  // namespace

ProgramRun runProgramIn(const std::filesystem::path& directory, const std::string& program,
                        const std::vector<std::string>& arguments, rlim_t fileSizeLimit) {
  ProcessTerms terms;
  terms.fileSizeLimit = fileSizeLimit;
  return runProgramIn(directory, program, arguments, terms);
}

ProgramRun runProgramIn(const std::filesystem::path& directory, const std::string& program,
                        const std::vector<std::string>& arguments, const ProcessTerms& terms) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = hermeticEnvironment(directory);
  std::vector<char*> environment;
  for (std::string& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);

  const std::unique_ptr<FILE, FileCloser> output(std::tmpfile());
  if (!output) throw std::runtime_error("no temporary file for the program's output");
  std::fflush(nullptr);  // nothing buffered here is written twice by the child
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    becomeProgram(directory, program, argv, environment, ::fileno(output.get()), terms);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), contentsOf(output.get())};
}

}  // namespace tibo::hostile
