#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "files/failure.h"
#include "pc/machine.h"
#include "platform/headless/headless_backend.h"
#include "platform/program.h"
#include "tests/platform/sdl/sdl_test_support.h"

namespace tibo::platform {
namespace {

const ProgramInfo Tibo2{"tibo2", "Tibo II", "0.8", /*writesPlayTrace=*/true};

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  bool bodyRan = false;
  ProgramOptions options;
  // The machine's count after the last present that returned. It stays at -1 if none did, which
  // keeps that case apart from a count of 0.
  long framesShown = -1;
};

// Runs the program on these arguments; the body draws frame i with a white pixel at (i, 0) and
// presents, until it has shown `bodyFrames` pictures, then answers `bodyStatus`.
Outcome run(std::vector<std::string> arguments, int bodyFrames = 0, int bodyStatus = 0,
            const std::function<void()>& atEnd = nullptr) {
  arguments.insert(arguments.begin(), "tibo2");
  std::vector<char*> argv;
  for (std::string& word : arguments) argv.push_back(word.data());
  argv.push_back(nullptr);
  Outcome result;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  result.status = runProgram(static_cast<int>(arguments.size()), argv.data(), Tibo2,
                             [&](pc::Machine& machine, const ProgramOptions& options) {
                               result.bodyRan = true;
                               result.options = options;
                               machine.setGameScreen();
                               for (int frame = 0; frame < bodyFrames; ++frame) {
                                 machine.clear();
                                 machine.pixel(frame, 0, 15);
                                 machine.present();
                                 result.framesShown = machine.frameCount();
                               }
                               if (atEnd) atEnd();
                               return bodyStatus;
                             });
  result.out = ::testing::internal::GetCapturedStdout();
  result.err = ::testing::internal::GetCapturedStderr();
  return result;
}

bool mentions(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Status 2 sets a bad command line apart from a failure while running, which gives 1. 4294967297
// is 2 to the power of 32 plus 1, so cut down to 32 bits it would become 1 and pass as a valid
// scale.
TEST(RunProgram, RefusesUnknownOptionsWithStatus2) {
  for (std::vector<std::string> arguments :
       std::vector<std::vector<std::string>>{{"--bogus"},
                                             {"--scale", "x", "a.lev"},
                                             {"--frames", "3"},
                                             {"--scale", "17"},
                                             {"--scale", "4294967297"}}) {
    Outcome r = run(arguments);
    EXPECT_EQ(r.status, 2) << arguments[0];
    EXPECT_FALSE(r.bodyRan);
    EXPECT_TRUE(mentions(r.err, "tibo2: ")) << r.err;
    EXPECT_TRUE(mentions(r.err, "--help")) << r.err;
  }
  EXPECT_TRUE(mentions(run({"--bogus"}).err, "unknown option '--bogus'"));
}

// Both answers go to stdout with status 0 and without calling the body. The version text is
// compared whole, so one extra word or line would fail.
TEST(RunProgram, HelpAndVersionRunNothing) {
  Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_FALSE(help.bodyRan);
  EXPECT_TRUE(mentions(help.out, "Usage: tibo2")) << help.out;
  Outcome version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tibo2 0.8\n");
}

TEST(RunProgram, AnswersTheBodysStatusAndGivesItTheCommandTail) {
  Outcome r = run({"--headless", "my", "level.lev"}, 1, 7);
  EXPECT_EQ(r.status, 7);
  EXPECT_EQ(r.options.commandTail, "my level.lev");
  EXPECT_TRUE(r.options.headless);
}

TEST(RunProgram, ProgramEndGivesItsStatus) {
  Outcome r = run({"--headless"}, 0, 0, [] { throw pc::ProgramEnd{3}; });
  EXPECT_EQ(r.status, 3);
}

TEST(RunProgram, FailureThatEscapesIsReportedWithStatus1) {
  Outcome failed =
      run({"--headless"}, 0, 0, [] { throw files::Failure(53, "File not found: 0.LEV"); });
  EXPECT_EQ(failed.status, 1);
  EXPECT_TRUE(mentions(failed.err, "tibo2: File not found: 0.LEV (error 53)")) << failed.err;
  Outcome crashed = run({"--headless"}, 0, 0, [] { throw std::runtime_error("broken"); });
  EXPECT_EQ(crashed.status, 1);
  EXPECT_TRUE(mentions(crashed.err, "tibo2: broken")) << crashed.err;
}

// The body wants 1000 frames and would answer 9, so status 0 means the limit ended the run from
// inside a call the body made. With a limit of 5, frames 0 to 4 are shown and the count stands at
// 5.
TEST(RunProgram, HeadlessRunEndsAfterTheFramesAskedFor) {
  Outcome r = run({"--headless", "--frames", "5"}, 1000, 9);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.framesShown, 5);
  Outcome none = run({"--headless", "--frames", "0"}, 1000, 9);
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.framesShown, -1);  // not even the first picture was shown
}

TEST(RunProgram, HeadlessScreenshotsShowTheirFrame) {
  sdltest::TemporaryDirectory directory;
  Outcome r = run({"--headless", "--frames", "6", "--screenshot-at", "2:" + directory.at("a.png"),
                   "--screenshot-at", "4:" + directory.at("b.png"), "--screenshot-at",
                   "2:" + directory.at("c.png")},
                  1000);
  ASSERT_EQ(r.status, 0) << r.err;
  struct Shot {
    const char* name;
    int frame;
  };
  for (Shot shot : {Shot{"a.png", 2}, Shot{"b.png", 4}, Shot{"c.png", 2}}) {
    sdltest::RgbImage image = sdltest::readPng(directory.at(shot.name));
    ASSERT_EQ(image.width, pc::GameWidth);
    ASSERT_EQ(image.height, pc::GameHeight);
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(image.pixels[x], x == shot.frame ? 0xFFFFFFu : 0u) << shot.name << " x " << x;
    }
  }
}

// A file that cannot be written ends the run with status 1: frame 0 is counted, frame 1 fails, and
// the count stays at 1. A screenshot whose frame is not reached, here 50 in a run of three frames,
// is mentioned on stderr but leaves the status alone.
TEST(RunProgram, HeadlessScreenshotProblemsAreTold) {
  sdltest::TemporaryDirectory directory;
  Outcome unwritable =
      run({"--headless", "--screenshot-at", "1:" + directory.at("no/such/dir/a.png")}, 10, 0);
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.framesShown, 1);  // the run ended at the picture it could not write
  EXPECT_TRUE(mentions(unwritable.err, "screenshot of frame 1 not written")) << unwritable.err;

  Outcome tooLate = run({"--headless", "--screenshot-at", "50:" + directory.at("late.png")}, 3, 0);
  EXPECT_EQ(tooLate.status, 0);
  EXPECT_TRUE(mentions(tooLate.err, "late.png not written")) << tooLate.err;
  EXPECT_FALSE(std::filesystem::exists(directory.at("late.png")));
}

// Desktop runs on SDL's window-less driver.
class DesktopRun : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  // One test names a driver that does not exist; this puts the usable one back for whatever runs
  // next in the same process.
  void TearDown() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

TEST_F(DesktopRun, ClosingTheWindowEndsTheRunWithStatus0) {
  std::string name = "tibo2";
  char* argv[] = {name.data(), nullptr};
  long framesShown = 0;
  int status = runProgram(1, argv, Tibo2, [&](pc::Machine& machine, const ProgramOptions&) {
    machine.setGameScreen();
    machine.present();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    for (int frame = 0; frame < 100; ++frame) {
      machine.present();
      framesShown = machine.frameCount();
    }
    return 9;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(framesShown, 0);  // the picture after the close was the last one
}

TEST_F(DesktopRun, ClosingTheWindowWhileALineIsTypedEndsTheRunWithStatus0) {
  std::string name = "tibo2";
  char* argv[] = {name.data(), nullptr};
  bool answered = false;
  int status = runProgram(1, argv, Tibo2, [&](pc::Machine& machine, const ProgramOptions&) {
    machine.setPromptScreen();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    machine.inputText("Enter filename:");
    answered = true;
    return 9;
  });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(answered);
}

// The arguments lack --headless, so the display is needed, and SDL does not know the driver named
// here. The failure must come before the body is called.
TEST_F(DesktopRun, WithoutADisplayTheProgramSaysSoAndEndsWithStatus1) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  Outcome r = run({}, 1, 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(r.bodyRan);
  EXPECT_TRUE(mentions(r.err, "tibo2: Cannot start the display")) << r.err;
}

}  // namespace
}  // namespace tibo::platform
