// What --record and --trace take for a file of their own kind, which they may replace.
#include <gtest/gtest.h>

#include <string>

#include "platform/demo/demo.h"
#include "platform/run_outputs.h"

namespace tibo::platform {
namespace {

struct Start {
  std::string text;
  bool demo;
  bool trace;
};

TEST(OutputKinds, AFileIsTakenForADemoOrATraceByItsStart) {
  const Start starts[] = {
      {"", true, true},  // nothing to lose
      {std::string(DemoFirstLine), true, false},
      {"# tibo demo: frame number, then key, keys, mouse or end\n", true, false},  // older files
      {"0 mouse 320 50 left\r\n1 mouse 320 50\r\n", true, false},
      {"# mine\n\n900 end\n", true, false},
      {"# a note\n# with comments only\n", false, false},
      {"#!/bin/sh\necho hello\n", false, false},
      {"400,150,340,100,20,100,14,1,\"0.lev\",.5,1,2,1,1\r\n300,60,320,150\r\n", false, false},
      {"12 key right\n10 key left\n", false, false},  // going back in time: no demo
      {"0 0 60 160 0 0 0 2 0 5 0\n1 0 61 160 1 -2 1 3 0 5 0\n", false, true},
      {"0 0 60 160 0 0 0 2 0 5 0\n1 0 61 160\n", false, false},  // one line short of fields
      {"0 0 60 160  0\n", false, false},                         // two blanks
      {"0 0 60 160 0\r\n", false, false},
      {"7\n8\n", false, false},  // a list of numbers
      {"0 0 -\n", false, false},
  };
  for (const Start& start : starts) {
    EXPECT_EQ(looksLikeDemo(start.text), start.demo) << start.text;
    EXPECT_EQ(looksLikePlayTrace(start.text), start.trace) << start.text;
  }
}

}  // namespace
}  // namespace tibo::platform
