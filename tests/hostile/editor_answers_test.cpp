// Hostile answers at every question of tiboedit.
#include <gtest/gtest.h>

#include "editor/questions.h"
#include "level/level_file.h"
#include "tests/editor/editor_session.h"
#include "tests/hostile/answer_checks.h"
#include "tests/hostile/hostile_answers.h"
#include "tests/hostile/hostile_files.h"

namespace tibo::hostile {
namespace {

using editor::EditorState;
using editor::test::EditorSession;

// One question of the editor, with the way to it and the way out again, so that a single test body
// can serve them all.
struct EditorQuestion {
  std::string label;
  AnswerKind kind;
  std::string prompt;
  void (*reach)(EditorSession&);   // the steps up to the question
  void (*finish)(EditorSession&);  // the steps after its answer
  // Reads back what the editor stored, as text, so that numbers, colours and names compare in the
  // same way.
  std::string (*kept)(const EditorState&);
  bool saves = false;  // FileName: the answer names the file to save, not to load
};

// For a question whose answer leaves no further step to take.
void nothing(EditorSession&) {}
// The questions that use this are opened with pressButton, which leaves the mouse button down
// until this lets go.
void releaseButton(EditorSession& s) {
  s.release();
}
// Gravity and Next lev are pressed inside Settings, so after the release the way back to the
// editor is one more click.
void leaveSettings(EditorSession& s) {
  s.release().clickButton("Return to editor");
}

std::string number(int value) {
  return std::to_string(value);
}

// Several rows share a prompt: "Enter color:" belongs to three of them, and only `reach` decides
// which one is meant. Where one action asks two questions, the other gets a plain answer:
// TextToolText answers the colour in `finish`, TextToolColour the text in `reach`, and
// SaveNextLevel gives out.lev as the file name after its own question.
const std::vector<EditorQuestion> Questions{
    {"TextToolText", AnswerKind::QuotableText, "Enter text:", [](EditorSession& s) { s.key("t"); },
     [](EditorSession& s) { s.answer("Enter color:", "1"); },
     [](const EditorState& e) { return e.pendingText; }},
    {"TextToolColour", AnswerKind::Colour,
     "Enter color:", [](EditorSession& s) { s.key("t").answer("Enter text:", "t"); }, nothing,
     [](const EditorState& e) { return number(e.pendingTextColor); }},
    {"BackgroundColour", AnswerKind::Colour,
     "Enter color:", [](EditorSession& s) { s.pressButton("BG col"); }, releaseButton,
     [](const EditorState& e) { return number(e.level.header.backgroundColor); }},
    {"TiboColour", AnswerKind::Colour,
     "Enter color:", [](EditorSession& s) { s.pressButton("TiboCol"); }, releaseButton,
     [](const EditorState& e) { return number(e.level.header.tiboColor); }},
    {"Gravity", AnswerKind::Number,
     "Enter gravity:", [](EditorSession& s) { s.clickButton("Settings").pressButton("Gravity"); },
     leaveSettings, [](const EditorState& e) { return formatGravity(e.level.header.gravity); }},
    {"NextLevel", AnswerKind::QuotableText, "Enter next level filename:",
     [](EditorSession& s) { s.clickButton("Settings").pressButton("Next lev"); }, leaveSettings,
     [](const EditorState& e) { return e.level.header.nextLevel; }},
    {"SaveNextLevel", AnswerKind::QuotableText, "Enter next level filename(X for final level):",
     [](EditorSession& s) { s.clickButton("New").pressButton("Save"); },
     [](EditorSession& s) { s.answer("Enter filename:", "out.lev").release(); },
     [](const EditorState& e) { return e.level.header.nextLevel; }},
    {"LoadFileName", AnswerKind::FileName,
     "Enter filename:", [](EditorSession& s) { s.pressButton("Load"); }, releaseButton,
     [](const EditorState& e) { return e.fileName; }},
    {"SaveFileName", AnswerKind::FileName,
     "Enter filename:", [](EditorSession& s) { s.pressButton("Save"); }, releaseButton,
     [](const EditorState& e) { return e.fileName; }, true},
};

// Points into Questions, which lasts as long as the program, but holds its answer by value.
struct Case {
  const EditorQuestion* question;
  HostileAnswer answer;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.question->label << " / " << c.answer.label;
}

// Pairs each question with each answer of its kind, so an answer for colours is tried at all three
// colour questions.
std::vector<Case> everyCase() {
  std::vector<Case> cases;
  // Has to be a reference: the address stored below would dangle if this were a copy.
  for (const EditorQuestion& question : Questions) {
    for (const HostileAnswer& answer : hostileAnswers(question.kind)) {
      cases.push_back({&question, answer});
    }
  }
  return cases;
}

class HostileAnswerInEditor : public ::testing::TestWithParam<Case> {};

TEST_P(HostileAnswerInEditor, IsTakenOrAskedAgain) {
  const EditorQuestion& question = *GetParam().question;
  const HostileAnswer& answer = GetParam().answer;
  EditorSession session;
  session.writeFile(PlainLevelName, KnownLevel);
  session.idle();
  question.reach(session);
  session.answer(question.prompt, answer.typed);
  std::string expected = answer.kept;
  int failure = question.saves ? answer.saveFailure : answer.loadFailure;
  if (answer.redo) {
    session.then([&question](EditorSession& s) {
      EXPECT_TRUE(showsRedoBefore(s.machine, question.prompt)) << "no Redo from start";
    });
    const PlainAnswer plain = plainAnswer(question.kind);
    session.answer(question.prompt, plain.typed);
    expected = plain.kept;
    failure = 0;
  }
  if (failure != 0) {
    session.dismiss(question.saves ? editor::saveFailureMessage(files::Failure(failure, ""), "")
                                   : editor::loadFailureMessage(failure));
  }
  question.finish(session);
  std::string kept;
  session.then([&](EditorSession& s) { kept = question.kept(s.state); }).idle();
  EXPECT_EQ(session.run(PlainLevelName), EditorSession::ScriptDone);
  EXPECT_EQ(kept, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryQuestion, HostileAnswerInEditor, ::testing::ValuesIn(everyCase()),
                         [](const auto& row) {
                           // Both labels are needed, since questions of one kind share their
                           // answers.
                           return row.param.question->label + "_" + row.param.answer.label;
                         });

}  // namespace
}  // namespace tibo::hostile
