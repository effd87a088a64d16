// Any bytes as a demo, played through tibo2 and then tiboedit on the headless backend for a few
// hundred pictures each, their input recorded as it is read: each program runs until the demo or
// the picture limit ends it, or ends by a failure of its own (as the runner would report it),
// never by a crash or undefined behaviour; and every recording reads back as a demo.
//
// The programs run in a fresh folder with two small levels, and the player's folders point there
// too. A demo that types a '/' is passed over, so no name typed at Load or Save leaves the folder.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>

#include "editor/tiboedit.h"
#include "game/screens.h"
#include "pc/machine.h"
#include "platform/demo/demo.h"
#include "platform/demo/demo_backends.h"
#include "platform/headless/headless_backend.h"

namespace {

constexpr long MostPictures = 400;
constexpr const char* Recording = "recording.demo";

constexpr std::string_view FirstLevel =
    "400,150,340,100,20,100,14,1,\"1.lev\",.5,1,2,1,1\r\n"
    "300,60,320,150\r\n"
    "0,130,200,150\r\n"
    "220,120,400,150\r\n"
    "50,100,250,40\r\n"
    "40,80,\"Warp\",15\r\n";
constexpr std::string_view LastLevel =
    "640,200,100,80,150,100,14,1,\"x\",1,0,1,0,0\r\n"
    "0,110,640,120\r\n";

void write(const char* name, std::string_view bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s\n%s\n", what, detail.c_str());
  std::abort();
}

bool typesASlash(const tibo::platform::Demo& demo) {
  for (const auto& [moment, input] : demo.frames) {
    for (const std::string& key : input.keys) {
      if (key.find('/') != std::string::npos) return true;
    }
  }
  return false;
}

template <typename Program>
void playRecorded(const tibo::platform::Demo& demo, Program program) {
  tibo::platform::HeadlessBackend backend;
  backend.setFrameLimit(MostPictures);
  tibo::platform::DemoPlayer player(backend, demo);
  tibo::platform::DemoRecorder recorder(player, Recording);
  tibo::pc::Machine machine(recorder);
  try {
    program(machine);
  } catch (const tibo::pc::ProgramEnd&) {
  } catch (const std::exception&) {
    // A failure the program does not catch ends it with a report, as the runner makes it.
  }
  recorder.finish();
  try {
    tibo::platform::readDemoFile(Recording);
  } catch (const tibo::platform::DemoSyntaxError& error) {
    std::ifstream in(Recording);
    fail(error.what(), std::string(std::istreambuf_iterator<char>(in), {}));
  }
}

// The programs' folder, made once; the fuzzer's own paths stay relative to where it started.
std::string playFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/fuzz-demo-play-XXXXXX";
  if (::mkdtemp(folder) == nullptr) std::abort();
  playFolder = folder;
  for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
    ::setenv(variable, folder, 1);
  }
  write((playFolder + "/0.lev").c_str(), FirstLevel);
  write((playFolder + "/1.lev").c_str(), LastLevel);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tibo::platform::Demo demo;
  try {
    demo = tibo::platform::parseDemo(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const tibo::platform::DemoSyntaxError&) {
    return 0;
  }
  if (typesASlash(demo)) return 0;
  const int startedIn = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (startedIn < 0 || ::chdir(playFolder.c_str()) != 0) std::abort();
  playRecorded(demo, [](tibo::pc::Machine& machine) { tibo::game::runTibo2(machine, ""); });
  playRecorded(demo, [](tibo::pc::Machine& machine) {
    tibo::editor::EditorState state;
    state.recovery.folder = "recovery";
    tibo::editor::runTiboEdit(machine, tibo::editor::EditorStart{}, state);
  });
  if (::fchdir(startedIn) != 0) std::abort();
  ::close(startedIn);
  return 0;
}
