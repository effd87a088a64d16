#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "routines/draw.h"
#include "tests/game/game_harness.h"
#include "tests/game/screens_checks.h"

namespace tibo::game::test {
namespace {

struct Layer {
  std::string text;
  int x, y, colour;
};

void drawLayers(pc::Machine& machine, const std::vector<Layer>& layers) {
  for (const Layer& layer : layers)
    routines::DrawText(machine, layer.text, layer.x, layer.y, layer.colour);
}

TEST(TitleTexts, TheTitleAndBetaLineAreDrawnInShadowedLayersBackToFront) {
  const std::vector<Layer> layers = {
      {"Tibo II", 288, 15, 8},           {"Tibo II", 289, 16, 8},
      {"Tibo II", 290, 17, 7},           {"Tibo II", 291, 18, 7},
      {"Tibo II", 292, 19, 15},          {"Beta version (.8)", 254, 28, 8},
      {"Beta version (.8)", 255, 29, 7}, {"Beta version (.8)", 256, 30, 15},
  };
  GameHarness run;
  std::string difference;
  run.backend.onShow = [&](long frame, const pc::Picture&) {
    if (frame != 0) return;
    ScratchPage expected;
    drawLayers(expected.machine, layers);
    // The first frame's Tibo is at the top (y 1) and the buttons start at y 45.
    difference = differencesIn(run.backend, expected.machine, 200, 13, 440, 42);
  };
  run.run("", 2);
  EXPECT_EQ(difference, "");
}

TEST(TitleTexts, TheReadMeTitleVersionAndCreditAreDrawnInLayers) {
  const std::vector<Layer> layers = {
      {"Tibo II", 288, 5, 8},      {"Tibo II", 289, 6, 7},      {"Tibo II", 290, 7, 15},
      {"Version 0.8", 273, 21, 1}, {"Version 0.8", 274, 22, 9}, {"by ardel", 284, 35, 8},
      {"by ardel", 285, 36, 7},    {"by ardel", 286, 37, 15},
  };
  GameHarness run;
  run.backend.mouseAt(1, 320, 115, 1);  // Read me
  run.backend.mouseAt(2, 0, 199, 0);
  run.run("", 3);
  ScratchPage expected;
  drawLayers(expected.machine, layers);
  // Everything above the story's first line, across the whole width.
  EXPECT_EQ(differencesIn(run.backend, expected.machine, 0, 0, 639, 49), "");
}

// The prompt screen's 25 rows as they stand, without the blanks at their ends.
std::vector<std::string> promptRows(const pc::Machine& machine) {
  std::vector<std::string> rows;
  for (int row = 1; row <= pc::PromptRows; ++row) {
    std::string text = machine.textRow(row);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

TEST(TitleTexts, LoadAndDelayAskTheirQuestionsExactlyOnAClearPromptScreen) {
  struct Case {
    const char* button;
    int y;
    std::string question, answer;
  };
  const Case cases[] = {
      {"Load", 65, "Enter filename:", "nosuch.lev"},
      {"Delay", 80, "Enter target framerate(default 25): ", "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    GameHarness run;
    run.backend.mouseAt(1, 320, c.y, 1);
    run.backend.mouseAt(2, 0, 199, 0);
    run.backend.typeAt(2, c.answer);
    run.backend.typeAt(3, "\r");
    std::vector<std::vector<std::string>> prompts;
    run.backend.onShow = [&](long, const pc::Picture& picture) {
      if (picture.width == 320) prompts.push_back(promptRows(run.machine));
    };
    run.run("", 6);
    ASSERT_GE(prompts.size(), 2u);
    std::vector<std::string> asked(pc::PromptRows);
    asked[0] = c.question;
    asked[0].erase(asked[0].find_last_not_of(' ') + 1);
    EXPECT_EQ(prompts[0], asked) << "the question alone, with nothing added";
    asked[0] = c.question + c.answer;
    EXPECT_EQ(prompts[1], asked) << "the answer typed right behind it";
  }
}

}  // namespace
}  // namespace tibo::game::test
