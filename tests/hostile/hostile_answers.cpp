#include "tests/hostile/hostile_answers.h"

namespace tibo::hostile {
namespace {

// More than the 255 characters that the line input takes.
constexpr std::size_t LongLine = 300;
constexpr std::size_t LongestAnswer = 255;

// Typed control characters (and Delete) are not taken into the line.
const std::string Controls = "\x01\x07\x1b\t\x7f";

std::vector<HostileAnswer> joined(std::vector<HostileAnswer> first,
                                  const std::vector<HostileAnswer>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A number followed by other text, which every number question refuses.
const std::vector<HostileAnswer> NumberThenText{
    {"LettersAfterDigits", "12abc", true, ""},
    {"LetterAfterAFraction", "1.5x", true, ""},
    {"TwoNumbersAndABlank", "3 4", true, ""},
};

// What integer questions, colours among them, all do with these.
const std::vector<HostileAnswer> AnyIntegerAnswers =
    joined(NumberThenText, {
                               {"LongLine", std::string(LongLine, '9'), true, ""},
                               {"LoneDoubleQuote", "\"", true, ""},
                               {"TwoItems", "1,2", true, ""},
                           });

const std::vector<HostileAnswer> IntegerAnswers = joined(
    AnyIntegerAnswers, {
                           {"ControlCharacters", Controls + "3" + Controls + "0", false, "30"},
                           {"AboveTheRange", "32768", true, ""},
                           {"BelowTheRange", "-32769", true, ""},
                           {"Negative", "-5", false, "-5"},
                           {"Zero", "0", false, "0"},
                           // The frame-rate question promises 25 when nothing is typed.
                           {"EmptyLine", "", false, "25"},
                           {"BlanksOnly", "   ", false, "25"},
                       });

const std::vector<HostileAnswer> ColourAnswers = joined(
    AnyIntegerAnswers, {
                           {"ControlCharacters", Controls + "1" + Controls + "2", false, "12"},
                           {"AboveTheRange", "40000", true, ""},
                           // -1 reads from a file and draws as 15; below it the display refuses.
                           {"MinusOne", "-1", false, "-1"},
                           {"Negative", "-2", true, ""},
                           {"AboveTheLastColour", "300", false, "300"},
                           {"EmptyLine", "", false, "0"},
                       });

const std::vector<HostileAnswer> NumberAnswers =
    joined(NumberThenText, {
                               // 255 nines, a number near 10^255, kept to 16 digits in the file.
                               {"LongLine", std::string(LongLine, '9'), false, "1D+255"},
                               {"ControlCharacters", Controls + "." + Controls + "5", false, ".5"},
                               {"LoneDoubleQuote", "\"", true, ""},
                               {"BeyondTheRange", "1D400", true, ""},
                               {"EmptyLine", "", false, "0"},
                               {"TwoItems", "1,2", true, ""},
                           });

const std::vector<HostileAnswer> QuotableTextAnswers{
    {"LongLine", std::string(LongLine, 'q'), false, std::string(LongestAnswer, 'q')},
    {"ControlCharacters", "a" + Controls + "b", false, "ab"},
    // A lone quote opens a quoted text that the end of the line closes.
    {"LoneDoubleQuote", "\"", false, ""},
    {"QuoteInside", "a\"b", true, ""},
    {"TextAfterTheClosingQuote", "\"a\"b", true, ""},
    {"EmptyLine", "", false, ""},
    {"TwoItems", "a,b", true, ""},
};

const std::vector<HostileAnswer> FileNameAnswers{
    {"LongLine", std::string(LongLine, 'f'), false, std::string(LongestAnswer, 'f'), 53, 0},
    {"ControlCharacters", Controls + "known" + Controls + ".lev", false, "known.lev", 0, 0},
    {"LoneDoubleQuote", "\"", false, "", 64, 64},
    {"EmptyLine", "", false, "", 64, 64},
    {"TwoItems", "known.lev,x", true, ""},
};

}  // namespace

const std::vector<HostileAnswer>& hostileAnswers(AnswerKind kind) {
  switch (kind) {
    case AnswerKind::Integer:
      return IntegerAnswers;
    case AnswerKind::Colour:
      return ColourAnswers;
    case AnswerKind::Number:
      return NumberAnswers;
    case AnswerKind::QuotableText:
      return QuotableTextAnswers;
    case AnswerKind::FileName:
      break;
  }
  return FileNameAnswers;
}

PlainAnswer plainAnswer(AnswerKind kind) {
  switch (kind) {
    case AnswerKind::Integer:
      return {"30", "30"};
    case AnswerKind::Colour:
      return {"3", "3"};
    case AnswerKind::Number:
      return {".25", ".25"};
    case AnswerKind::QuotableText:
      return {"plain", "plain"};
    case AnswerKind::FileName:
      break;
  }
  return {PlainLevelName, PlainLevelName};
}

}  // namespace tibo::hostile
