#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tibo::hostile {

// What a question takes, which decides what a hostile answer does there.
enum class AnswerKind {
  Integer,       // any integer of -32768..32767; nothing typed gives the default 25
  Colour,        // an integer, not negative
  Number,        // any number
  QuotableText,  // a text that goes into a level file between double quotes
  FileName,      // a text used as a file name
};

// A hostile answer to a question of one kind. Either it gives "Redo from start" and the question
// comes again (then the kind's plain answer is typed), or it is taken and `kept` is what the
// program holds of it afterwards.
struct HostileAnswer {
  std::string label;  // also the test's name: letters, digits and underscores
  std::string typed;  // the keys, without the Enter that ends the line
  bool redo;
  std::string kept;
  int loadFailure = 0;  // FileName: the error number that loading the named file gives; 0 loads
  int saveFailure = 0;  // FileName: the same for saving there; 0 saves
};

inline void PrintTo(const HostileAnswer& answer, std::ostream* out) {
  *out << answer.label;
}

const std::vector<HostileAnswer>& hostileAnswers(AnswerKind kind);

// The plain answer typed after a Redo, and what is kept of it.
struct PlainAnswer {
  std::string typed;
  std::string kept;
};
PlainAnswer plainAnswer(AnswerKind kind);

// The level file that the plain file name answer names.
inline constexpr const char* PlainLevelName = "known.lev";

}  // namespace tibo::hostile
