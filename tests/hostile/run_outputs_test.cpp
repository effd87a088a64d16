// The files a run reads and writes beside its level, through the built programs: the demo it
// plays, and the recording, trace, screenshot and map it writes. A demo that is no plain file, or
// far too long, is refused at once; a full disk fails the run with 61 and leaves nothing; a file of
// another kind is not replaced without --force.
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/demo/demo.h"
#include "tests/hostile/hostile_files.h"
#include "tests/hostile/program_process.h"
#include "tests/support/level_fixtures.h"
#include "tests/support/private_mounts.h"

namespace tibo::hostile {
namespace {

namespace fs = std::filesystem;
using tibo::test_support::readBytes;
using tibo::test_support::TemporaryDirectory;
using tibo::test_support::writeBytes;

const std::string Tibo2 = TIBO2_PROGRAM;
const std::string Tiboedit = TIBOEDIT_PROGRAM;
const std::string Tibolevel = TIBOLEVEL_PROGRAM;

constexpr int RefusedStatus = 2;
constexpr int FailedStatus = 1;

bool mentions(const ProgramRun& run, const std::string& text) {
  return run.output.find(text) != std::string::npos;
}

std::set<std::string> entriesOf(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// --- the demo to play

struct DemoToPlay {
  std::string label;
  std::string (*make)(const fs::path& dir);  // answers the name handed to --playdemo
  std::string told;                          // what the message says
};

void PrintTo(const DemoToPlay& demo, std::ostream* out) {
  *out << demo.label;
}

const std::vector<DemoToPlay> DemosToPlay{
    {"DeviceThatNeverEnds", [](const fs::path&) { return std::string("/dev/zero"); },
     "/dev/zero is a character device, not a plain file (error 75)"},
    {"Directory",
     [](const fs::path& d) {
       fs::create_directory(d / "folder.demo");
       return std::string("folder.demo");
     },
     "folder.demo is a directory, not a plain file (error 75)"},
    // Without a writer, an open that waits would wait for ever.
    {"NamedPipe",
     [](const fs::path& d) {
       ::mkfifo((d / "pipe.demo").c_str(), 0600);
       return std::string("pipe.demo");
     },
     "pipe.demo is a named pipe, not a plain file (error 75)"},
    {"PlainFileLargerThan64MB",
     [](const fs::path& d) {
       writeBytes((d / "huge.demo").string(), "");
       fs::resize_file(d / "huge.demo", (std::uintmax_t{64} << 20) + 1);  // sparse
       return std::string("huge.demo");
     },
     "huge.demo is larger than 64 MB, far more than a demo holds (error 7)"},
    {"LineLongerThan1000Characters",
     [](const fs::path& d) {
       writeBytes((d / "long.demo").string(), "0 key right\n# " + std::string(2000, 'x') + "\n");
       return std::string("long.demo");
     },
     "long.demo:2: a line of 2002 characters, more than the 1000 a line may have"},
    {"MissingFile", [](const fs::path&) { return std::string("absent.demo"); },
     "file not found: absent.demo (error 53)"},
};

class DemoThatCannotBePlayed : public ::testing::TestWithParam<DemoToPlay> {};

TEST_P(DemoThatCannotBePlayed, IsRefusedAtOnceWithItsReason) {
  TemporaryDirectory dir;
  writeBytes(dir.at("known.lev"), KnownLevel);
  const std::string demo = GetParam().make(dir.path());
  for (const std::string& program : {Tibo2, Tiboedit}) {
    const ProgramRun run =
        runProgramIn(dir.path(), program, {"--headless", "--playdemo", demo, "known.lev"});
    EXPECT_EQ(run.status, RefusedStatus) << program << ": " << run.output;
    EXPECT_TRUE(mentions(run, GetParam().told)) << program << ": " << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DemoThatCannotBePlayed, ::testing::ValuesIn(DemosToPlay),
                         [](const auto& row) { return row.param.label; });

// --- a full disk under what a run writes

// A demo that moves the pointer every frame, so that its recording has a line a frame.
std::string pointerMovingEveryFrame(long frames) {
  std::string text;
  for (long frame = 0; frame < frames; ++frame) {
    text += std::to_string(frame) + " mouse " + std::to_string(frame % 640) + " 100\n";
  }
  return text;
}

constexpr long LongRun = 2000;
constexpr std::uintmax_t RoomLeft = 8192;

// A run in a directory that holds known.lev, moves.demo (a pointer moving every frame) and disk/.
struct Writer {
  std::string label;
  const std::string& program;
  std::vector<std::string> arguments;
  std::string written;  // the file it writes in disk/
  std::uintmax_t left;  // the room left on the disk; the file it writes is longer
};

void PrintTo(const Writer& writer, std::ostream* out) {
  *out << writer.label;
}

const std::string Frames = std::to_string(LongRun);

const std::vector<Writer> Writers{
    {"TraceOnAFullDisk",
     Tibo2,
     {"--headless", "--frames", Frames, "--trace", "disk/run.trace", "known.lev"},
     "run.trace",
     0},
    {"TraceCutShort",
     Tibo2,
     {"--headless", "--frames", Frames, "--trace", "disk/run.trace", "known.lev"},
     "run.trace",
     RoomLeft},
    {"RecordingOnAFullDisk",
     Tibo2,
     {"--headless", "--frames", Frames, "--record", "disk/run.demo", "known.lev"},
     "run.demo",
     0},
    {"RecordingCutShort",
     Tibo2,
     {"--headless", "--frames", Frames, "--playdemo", "moves.demo", "--record", "disk/run.demo",
      "known.lev"},
     "run.demo",
     RoomLeft},
    {"EditorRecordingCutShort",
     Tiboedit,
     {"--headless", "--frames", Frames, "--playdemo", "moves.demo", "--record", "disk/run.demo",
      "known.lev"},
     "run.demo",
     RoomLeft},
    {"ScreenshotOnAFullDisk",
     Tibo2,
     {"--headless", "--frames", "10", "--screenshot-at", "5:disk/shot.png", "known.lev"},
     "shot.png",
     0},
    {"MapOnAFullDisk", Tibolevel, {"render", "known.lev", "disk/map.png"}, "map.png", 0},
};

class FullDisk : public ::testing::TestWithParam<Writer> {
 protected:
  void SetUp() override {
    writeBytes(dir_.at("known.lev"), KnownLevel);
    writeBytes(dir_.at("moves.demo"), pointerMovingEveryFrame(LongRun));
    fs::create_directory(disk());
  }

  fs::path disk() const { return dir_.path() / "disk"; }
  ProgramRun run() const {
    return runProgramIn(dir_.path(), GetParam().program, GetParam().arguments);
  }

 private:
  TemporaryDirectory dir_;
};

TEST_P(FullDisk, FailsTheRunWith61AndLeavesNothing) {
  const Writer& writer = GetParam();
  // With room enough, the run writes a file longer than the room the full disk leaves.
  const ProgramRun roomy = run();
  ASSERT_EQ(roomy.status, 0) << roomy.output;
  ASSERT_GT(fs::file_size(disk() / writer.written), writer.left);
  fs::remove(disk() / writer.written);

  test_support::SmallDisk small(disk());
  if (!small.mounted())
    GTEST_SKIP() << "this machine cannot mount a small disk: " << small.whyNot();
  small.fill(writer.left);
  const std::set<std::string> before = entriesOf(disk());

  const ProgramRun full = run();
  EXPECT_EQ(full.status, FailedStatus) << full.output;
  EXPECT_TRUE(mentions(full, "error 61")) << full.output;
  EXPECT_TRUE(mentions(full, "disk/" + writer.written)) << full.output;
  EXPECT_EQ(entriesOf(disk()), before) << "a part of " << writer.written << " was left";
}

INSTANTIATE_TEST_SUITE_P(Table, FullDisk, ::testing::ValuesIn(Writers),
                         [](const auto& row) { return row.param.label; });

// A limit on the size of the files a process writes, which the programs started meanwhile inherit.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
};

// Past the limit a write fails (the programs ignore SIGXFSZ) with 75, and the trace goes.
TEST(RunOutputs, ATraceLongerThanTheFileSizeLimitFailsAndLeavesNothing) {
  TemporaryDirectory dir;
  writeBytes(dir.at("known.lev"), KnownLevel);
  ProgramRun limited;
  {
    const FileSizeLimit limit(RoomLeft);
    limited = runProgramIn(dir.path(), Tibo2,
                           {"--headless", "--frames", Frames, "--trace", "run.trace", "known.lev"});
  }
  EXPECT_EQ(limited.status, FailedStatus) << limited.output;
  EXPECT_TRUE(mentions(limited,
                       "trace not written: path/file access error: run.trace (File too "
                       "large) (error 75)"))
      << limited.output;
  EXPECT_FALSE(fs::exists(dir.path() / "run.trace"));
}

// tibolevel too: its level copy and its map fail with 75, leaving the old file and no temporary
// file behind, instead of being killed in the middle of the write.
TEST(RunOutputs, TibolevelPastTheFileSizeLimitFailsWith75AndLeavesNothing) {
  TemporaryDirectory dir;
  const std::string longText(2 * RoomLeft, 'W');
  // Glyphs in no repeating order, so that the map does not compress below the limit.
  std::string mixedText;
  for (int i = 0; i < 1990; ++i) {
    const char c = static_cast<char>('!' + i * 7919 % 90);
    mixedText += c == '"' || c == ',' ? 'a' : c;
  }
  writeBytes(dir.at("long.lev"),
             "321,123,300,11,50,100,5,6,\"x\",.25,0,0,1,0\r\n5000,50,\"" + longText + "\",15\r\n");
  writeBytes(dir.at("wide.lev"),
             "16000,400,300,11,50,100,5,6,\"x\",.25,0,0,1,0\r\n0,0,\"" + mixedText + "\",15\r\n");
  writeBytes(dir.at("known.lev"), KnownLevel);
  struct Case {
    std::string what;
    std::vector<std::string> arguments;
    std::string written;  // the file named
    std::string before;   // its contents before the run, "" for none
  };
  const std::vector<Case> cases = {
      {"a new level", {"copy", "long.lev", "new.lev"}, "new.lev", ""},
      {"a level replaced", {"copy", "long.lev", "known.lev"}, "known.lev", KnownLevel},
      {"a map", {"render", "wide.lev", "map.png"}, "map.png", ""},
  };
  for (const Case& c : cases) {
    const std::set<std::string> before = entriesOf(dir.path());
    ProgramRun limited;
    {
      const FileSizeLimit limit(RoomLeft);
      limited = runProgramIn(dir.path(), Tibolevel, c.arguments);
    }
    EXPECT_EQ(limited.status, FailedStatus) << c.what << ": " << limited.output;
    EXPECT_TRUE(
        mentions(limited, "error 75: path/file access error: " + c.written + " (File too large)"))
        << c.what << ": " << limited.output;
    EXPECT_EQ(entriesOf(dir.path()), before) << c.what << " left a file";
    if (!c.before.empty()) {
      EXPECT_EQ(readBytes(dir.at(c.written)), c.before) << c.what;
    }
  }
}

// --- replacing a file that is there

const std::string OldRecording = std::string(platform::DemoFirstLine) + "0 mouse 0 0\n5 end\n";
const std::string OldTrace = "0 0 60 160 0 0 0 2 0 5 0\n1 0 60 160 0 0 0 2 0 5 0\n";
const std::string OldPicture = std::string("\x89PNG\r\n\x1a\n", 8) + "an old picture";

struct ExistingFile {
  std::string label;
  const std::string& program;
  std::string option;    // --record or --trace
  std::string contents;  // of the file there
  bool force;
  bool replaced;
  bool throughLink = false;  // the name handed over is a symbolic link to the file
  std::string before = "";   // before the name in the option's value ("5:" for a screenshot)
};

void PrintTo(const ExistingFile& file, std::ostream* out) {
  *out << file.label;
}

const std::vector<ExistingFile> ExistingFiles{
    {"RecordOverALevel", Tibo2, "--record", KnownLevel, false, false},
    {"RecordOverALevelThroughALink", Tibo2, "--record", KnownLevel, false, false, true},
    {"RecordOverALevelWithForce", Tibo2, "--record", KnownLevel, true, true},
    {"RecordOverANote", Tibo2, "--record", "# what to try next\n# jump earlier\n", false, false},
    {"RecordOverATrace", Tibo2, "--record", OldTrace, false, false},
    {"RecordOverARecording", Tibo2, "--record", OldRecording, false, true},
    {"RecordOverAHandWrittenDemo", Tibo2, "--record", "# mine\n3 key right\n", false, true},
    {"RecordOverAnEmptyFile", Tibo2, "--record", "", false, true},
    {"EditorRecordOverALevel", Tiboedit, "--record", KnownLevel, false, false},
    {"EditorRecordOverALevelWithForce", Tiboedit, "--record", KnownLevel, true, true},
    {"TraceOverALevel", Tibo2, "--trace", KnownLevel, false, false},
    {"TraceOverARecording", Tibo2, "--trace", OldRecording, false, false},
    {"TraceOverATrace", Tibo2, "--trace", OldTrace, false, true},
    {"TraceOverALevelWithForce", Tibo2, "--trace", KnownLevel, true, true},
    // Past the 64 KiB looked at, with no line break before: not a demo or a trace for want of one.
    {"RecordOverALevelAfterLongBlanks", Tibo2, "--record", std::string(70000, ' ') + KnownLevel,
     false, false},
    {"TraceOverAFileWithoutALineBreak", Tibo2, "--trace", std::string(70000, 'x'), false, false},
    {"ScreenshotOverALevel", Tibo2, "--screenshot-at", KnownLevel, false, false, false, "5:"},
    {"ScreenshotOverAPicture", Tibo2, "--screenshot-at", OldPicture, false, true, false, "5:"},
    {"ScreenshotOverALevelWithForce", Tibo2, "--screenshot-at", KnownLevel, true, true, false,
     "5:"},
    {"EditorScreenshotOverALevel", Tiboedit, "--screenshot-at", KnownLevel, false, false, false,
     "5:"},
};

class ExistingOutput : public ::testing::TestWithParam<ExistingFile> {};

TEST_P(ExistingOutput, IsReplacedOnlyWhenOfItsKindOrForced) {
  const ExistingFile& file = GetParam();
  TemporaryDirectory dir;
  writeBytes(dir.at("known.lev"), KnownLevel);
  writeBytes(dir.at("there"), file.contents);
  std::string named = "there";
  if (file.throughLink) {
    fs::create_symlink("there", dir.path() / "link");
    named = "link";
  }
  std::vector<std::string> arguments{"--headless", "--frames", "8", file.option,
                                     file.before + named};
  if (file.force) arguments.push_back("--force");
  arguments.push_back("known.lev");
  const ProgramRun run = runProgramIn(dir.path(), file.program, arguments);

  const std::string after = readBytes(dir.at("there"));
  if (!file.replaced) {
    EXPECT_EQ(run.status, RefusedStatus) << run.output;
    EXPECT_TRUE(mentions(run, file.option + " would replace " + named)) << run.output;
    EXPECT_TRUE(mentions(run, "--force replaces it")) << run.output;
    EXPECT_EQ(after, file.contents) << "the file was touched";
    return;
  }
  ASSERT_EQ(run.status, 0) << run.output;
  if (file.option == "--record") {
    EXPECT_EQ(platform::readDemoFile(dir.at("there")).endFrame, 8) << after;
  } else if (file.option == "--screenshot-at") {
    EXPECT_TRUE(after.starts_with(OldPicture.substr(0, 8)) && after != OldPicture) << after;
  } else {
    EXPECT_TRUE(after.starts_with("0 0 50 ")) << after;  // frame 0 of play, Tibo at his start
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ExistingOutput, ::testing::ValuesIn(ExistingFiles),
                         [](const auto& row) { return row.param.label; });

// The goal a few steps to the right of the start: solved at once.
constexpr const char* NearGoalLevel =
    "640,200,120,120,50,150,14,1,\"x\",1,0,1,0,0\r\n0,170,640,180\r\n";

// tibolevel's map and solution demo follow the same rule, without --force.
TEST(RunOutputs, TibolevelReplacesOnlyAMapOrADemo) {
  struct Case {
    std::string what;
    std::vector<std::string> arguments;  // the output is "there"
    std::string contents;                // of the file there
    bool replaced;
  };
  const std::vector<Case> cases = {
      {"a map over a level", {"render", "known.lev", "there"}, KnownLevel, false},
      {"a map over a map", {"render", "known.lev", "there"}, OldPicture, true},
      {"a solution over a level", {"solve", "near.lev", "--demo", "there"}, KnownLevel, false},
      {"a solution over a demo", {"solve", "near.lev", "--demo", "there"}, OldRecording, true},
  };
  for (const Case& c : cases) {
    TemporaryDirectory dir;
    writeBytes(dir.at("known.lev"), KnownLevel);
    writeBytes(dir.at("near.lev"), NearGoalLevel);
    writeBytes(dir.at("there"), c.contents);
    const ProgramRun run = runProgramIn(dir.path(), Tibolevel, c.arguments);
    const std::string after = readBytes(dir.at("there"));
    if (c.replaced) {
      EXPECT_EQ(run.status, 0) << c.what << ": " << run.output;
      EXPECT_NE(after, c.contents) << c.what;
    } else {
      EXPECT_EQ(run.status, RefusedStatus) << c.what << ": " << run.output;
      EXPECT_TRUE(mentions(run, "would replace there, which is not a")) << c.what << run.output;
      EXPECT_EQ(after, c.contents) << c.what << ": the file was touched";
    }
  }
}

// What the programs print on standard output is a written file too: when it is lost, the run fails.
TEST(RunOutputs, StandardOutputOnAFullDiskFailsTheRun) {
  TemporaryDirectory dir;
  writeBytes(dir.at("known.lev"), KnownLevel);
  writeBytes(dir.at("near.lev"), NearGoalLevel);
  // Each succeeds with its text on standard output.
  const std::vector<std::string> commands = {
      Tibo2 + " --help",     Tibo2 + " --version",           Tiboedit + " --help",
      Tibolevel + " --help", Tibolevel + " check known.lev", Tibolevel + " solve near.lev",
  };
  for (const std::string& command : commands) {
    const ProgramRun run = runProgramIn(dir.path(), "/bin/sh", {"-c", command + " >/dev/full"});
    EXPECT_EQ(run.status, FailedStatus) << command << ": " << run.output;
    EXPECT_TRUE(mentions(run, "disk full: ")) << command << ": " << run.output;
  }
}

TEST(RunOutputs, RecordingAndTraceMayNotShareAFile) {
  TemporaryDirectory dir;
  writeBytes(dir.at("known.lev"), KnownLevel);
  const ProgramRun run = runProgramIn(
      dir.path(), Tibo2,
      {"--headless", "--frames", "8", "--record", "both", "--trace", "./both", "known.lev"});
  EXPECT_EQ(run.status, RefusedStatus) << run.output;
  EXPECT_TRUE(mentions(run, "--record and --trace name the same file")) << run.output;
  EXPECT_FALSE(fs::exists(dir.path() / "both"));
}

// A device is written into: it is neither refused nor, when a write fails, removed.
TEST(RunOutputs, DevicesAreWrittenIntoAndNeverRemoved) {
  TemporaryDirectory dir;
  writeBytes(dir.at("known.lev"), KnownLevel);
  const ProgramRun intoNothing = runProgramIn(
      dir.path(), Tibo2, {"--headless", "--frames", "8", "--record", "/dev/null", "known.lev"});
  EXPECT_EQ(intoNothing.status, 0) << intoNothing.output;

  const ProgramRun full = runProgramIn(
      dir.path(), Tibo2, {"--headless", "--frames", "8", "--trace", "/dev/full", "known.lev"});
  EXPECT_EQ(full.status, FailedStatus) << full.output;
  EXPECT_TRUE(mentions(full, "trace not written: disk full: /dev/full")) << full.output;
  for (const char* device : {"/dev/null", "/dev/full"}) {
    struct stat status {};
    EXPECT_TRUE(::stat(device, &status) == 0 && S_ISCHR(status.st_mode)) << device;
  }
}

}  // namespace
}  // namespace tibo::hostile
