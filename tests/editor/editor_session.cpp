#include "tests/editor/editor_session.h"

#include <gtest/gtest.h>

#include "tests/support/working_directory.h"

#include <array>
#include <filesystem>
#include <utility>

#include "editor/failure_report.h"
#include "editor/tiboedit.h"
#include "tests/game/game_harness.h"

namespace tibo::editor::test {

namespace {

// Bounds in the positions press takes. pressButton aims at the middle, so "Save", 132 to 194 by 0
// to 9, is pressed at (163, 4).
struct ButtonPlace {
  std::string_view label;
  int x1, x2, y1, y2;
};

// The tool bar, then the Settings panel.
constexpr std::array<ButtonPlace, 13> Buttons{{
    {"New", 0, 63, 0, 9},
    {"Load", 66, 129, 0, 9},
    {"Save", 132, 194, 0, 9},
    {"Start", 197, 260, 0, 9},
    {"Finish", 263, 324, 0, 9},
    {"Warp", 327, 399, 0, 9},
    {"BG col", 402, 463, 0, 9},
    {"TiboCol", 466, 524, 0, 9},
    {"Settings", 527, 599, 0, 9},
    {"Quit", 602, 638, 0, 9},
    {"Gravity", 10, 100, 20, 29},
    {"Next lev", 10, 100, 35, 44},
    {"Return to editor", 10, 140, 150, 159},
}};

using test_support::WorkingDirectory;

std::string withoutTrailingBlanks(std::string text) {
  // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so everything is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

bool showsToolBarMessage(const platform::HeadlessBackend& backend, const std::string& line,
                         int lineNumber) {
  return game::test::showsText(backend, line, 630 - 8 * static_cast<int>(line.size()),
                               14 + 10 * lineNumber, 14);
}

std::string promptTextBeforeCursor(const pc::Machine& machine) {
  std::string text;
  for (int row = 1; row < machine.cursorRow(); ++row) text += machine.textRow(row);
  text += machine.textRow(machine.cursorRow()).substr(0, machine.cursorColumn() - 1);
  return withoutTrailingBlanks(text);
}

// Hands each step to the editor when the machine polls for input: frame steps after a picture of
// the game screen (or before the first one), question and message steps while the prompt screen
// waits for keys.
class EditorSession::Driver : public platform::HeadlessBackend {
 public:
  explicit Driver(EditorSession& session) : session_(session) {}

  pc::PointerReading pointer() override { return pointer_; }
  pc::WheelTurn wheel() override { return std::exchange(wheel_, pc::WheelTurn{}); }

  void poll(pc::Machine& polled) override {
    HeadlessBackend::poll(polled);
    // The mouse driver also polls; a step belongs to a picture, so only the first poll after one
    // (or before the first) takes the next step.
    if (polledAfterPicture_ == framesShown()) return;
    polledAfterPicture_ = framesShown();
    if (!typing_.empty()) return typeSome(polled);
    for (;;) {
      if (next_ >= session_.steps_.size()) throw pc::ProgramEnd{ScriptDone};
      Step& step = session_.steps_[next_];
      if (auto* check = std::get_if<Check>(&step)) {
        ++next_;
        check->check(session_);
        continue;
      }
      if (polled.mode() == pc::ScreenMode::Prompt) return takeQuestion(polled, step);
      return takeFrame(polled, step);
    }
  }

 private:
  void takeQuestion(pc::Machine& polled, const Step& step) {
    const auto* question = std::get_if<Question>(&step);
    const std::string screen = promptTextBeforeCursor(polled);
    if (question == nullptr) broken("the prompt screen shows \"" + screen + "\", not a question");
    if (!shows(screen, *question)) {
      broken("expected \"" + question->prompt + "\" but the prompt screen shows \"" + screen +
             "\"");
    }
    ++next_;
    typing_ = question->typed;
    typeSome(polled);
  }

  // A question ends the screen; a message stands on the line above "press a key".
  static bool shows(const std::string& screen, const Question& question) {
    if (!question.waitsForKey) return screen.ends_with(question.prompt);
    if (!screen.ends_with(PressAKey)) return false;
    return withoutTrailingBlanks(screen.substr(0, screen.size() - PressAKey.size()))
        .ends_with(question.prompt);
  }

  void takeFrame(pc::Machine& polled, const Step& step) {
    const auto* frame = std::get_if<Frame>(&step);
    if (frame == nullptr) {
      broken("expected \"" + std::get<Question>(step).prompt + "\" but the editor goes on");
    }
    ++next_;
    ++session_.framesRun;
    pointer_ = pc::PointerReading{frame->x + 1, frame->y, frame->buttons};
    wheel_ += frame->wheel;
    if (!frame->key.empty()) polled.keyboard().push(frame->key);
  }

  // The keyboard holds 15 keys; a long answer goes in over several pictures.
  void typeSome(pc::Machine& polled) {
    size_t typed = 0;
    while (typed < typing_.size() && polled.keyboard().push(std::string(1, typing_[typed]))) {
      ++typed;
    }
    typing_.erase(0, typed);
  }

  [[noreturn]] void broken(const std::string& problem) {
    ADD_FAILURE() << "script step " << next_ + 1 << ": " << problem;
    throw pc::ProgramEnd{ScriptBroken};
  }

  EditorSession& session_;
  long polledAfterPicture_ = -1;
  size_t next_ = 0;
  std::string typing_;
  pc::PointerReading pointer_;
  pc::WheelTurn wheel_;
};

// The driver is made before the session's other members exist, so its constructor may do no more
// than keep the reference.
EditorSession::EditorSession() : driver_(std::make_unique<Driver>(*this)), machine(*driver_) {}

// Defined here because destroying driver_ needs the complete Driver, which the header only
// declares.
EditorSession::~EditorSession() = default;

platform::HeadlessBackend& EditorSession::backend() {
  return *driver_;
}

EditorSession& EditorSession::add(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

// Looks back past questions and checks, so the pointer stays where the last frame left it; without
// any frame it is at (0, 0).
EditorSession::Frame EditorSession::lastFrame() const {
  for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
    if (const auto* frame = std::get_if<Frame>(&*step)) return *frame;
  }
  return Frame{0, 0, 0, ""};
}

EditorSession& EditorSession::idle(int frames) {
  for (int i = 0; i < frames; ++i) release();
  return *this;
}

EditorSession& EditorSession::key(const std::string& key, int times) {
  // Only the position is carried over: a key right after press comes with the buttons up.
  const Frame last = lastFrame();
  for (int i = 0; i < times; ++i) add(Frame{last.x, last.y, 0, key});
  return *this;
}

EditorSession& EditorSession::press(int x, int y, int buttons) {
  return add(Frame{x, y, buttons, ""});
}

EditorSession& EditorSession::press(int x, int y, int buttons, const std::string& key) {
  return add(Frame{x, y, buttons, key});
}

EditorSession& EditorSession::release() {
  const Frame last = lastFrame();
  return add(Frame{last.x, last.y, 0, ""});
}

EditorSession& EditorSession::wheel(int down, int right) {
  const Frame last = lastFrame();
  return add(Frame{last.x, last.y, 0, "", pc::WheelTurn{down, right}});
}

EditorSession& EditorSession::click(int x, int y, int buttons) {
  return press(x, y, buttons).release();
}

EditorSession& EditorSession::pressButton(std::string_view label) {
  for (const ButtonPlace& button : Buttons) {
    if (button.label == label) {
      return press((button.x1 + button.x2) / 2, (button.y1 + button.y2) / 2, LeftButton);
    }
  }
  // An unknown label adds no step, though clickButton still adds its release.
  ADD_FAILURE() << "no button \"" << label << "\"";
  return *this;
}

EditorSession& EditorSession::answer(std::string_view prompt, std::string_view typed) {
  return add(Question{std::string(prompt), std::string(typed) + "\r"});
}

EditorSession& EditorSession::dismiss(std::string_view message) {
  return add(Question{std::string(message), " ", true});
}

EditorSession& EditorSession::answerKey(std::string_view question, std::string_view key) {
  return add(Question{std::string(question), std::string(key)});
}

EditorSession& EditorSession::then(std::function<void(EditorSession&)> check) {
  return add(Check{std::move(check)});
}

int EditorSession::run(const std::string& commandTail) {
  WorkingDirectory inSessionDirectory(dir_.path());
  if (state.recovery.folder.empty()) state.recovery.folder = recoveryFolder();
  try {
    return runTiboEdit(machine, commandTail, state);
  } catch (const pc::ProgramEnd& end) {
    return end.status;
  }
}

void EditorSession::writeFile(std::string_view name, std::string_view bytes) const {
  test_support::writeBytes(pathOf(name), bytes);
}

std::string EditorSession::readFile(std::string_view name) const {
  return test_support::readBytes(pathOf(name));
}

std::set<std::string> EditorSession::filesIn(std::string_view directory) const {
  std::set<std::string> names;
  // Subdirectories are named but not entered; a directory that does not exist makes the iterator
  // throw.
  for (const auto& entry : std::filesystem::directory_iterator(pathOf(directory))) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace tibo::editor::test
