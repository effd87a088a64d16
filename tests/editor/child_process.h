#pragma once

#include <functional>
#include <optional>

namespace tibo::editor::test {

// Runs `body` in a forked child and answers its exit status: 0 when body ran to its end without a
// failed expectation, 1 when an expectation failed in it (its message is printed by the child), 2
// when it threw; -1 when a signal ended the child. The child ends with _exit, so nothing of the
// test's own clean-up (a temporary directory's removal) runs twice.
int runInChild(const std::function<void()>& body);

// As runInChild, with the child made an ordinary user first when it runs as root: the user and
// group nobody (65534), without supplementary groups, so that file permissions bind it. Empty when
// the child could not give up root.
std::optional<int> runInChildWithoutRoot(const std::function<void()>& body);

}  // namespace tibo::editor::test
