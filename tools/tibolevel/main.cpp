#include <iostream>
#include <string>
#include <vector>

#include "tools/tibolevel/subcommands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return tibo::tibolevel::runTibolevel(arguments, std::cout, std::cerr);
}
