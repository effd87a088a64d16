#include "platform/demo/demo.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "files/failure.h"
#include "files/output_file.h"
#include "files/plain_file.h"
#include "pc/keyboard.h"

namespace tibo::platform {

namespace {

// Far above any real demo: a line a frame for a run of hours.
constexpr std::size_t LargestDemoFile = std::size_t{64} << 20;
// How every demo file written here begins, and what of it tells a demo.
constexpr std::string_view DemoSignature = "# tibo demo:";

// The key is a reference to a string kept elsewhere, which must live as long as the table.
struct NamedKey {
  std::string_view name;
  const std::string& key;
};

const std::string KeySpace = " ";

// Names written by formatDemo come first; "space" is only read (a blank is written quoted).
const std::array<NamedKey, 9> NamedKeys{{{"left", pc::KeyLeft},
                                         {"right", pc::KeyRight},
                                         {"up", pc::KeyUp},
                                         {"down", pc::KeyDown},
                                         {"esc", pc::KeyEsc},
                                         {"enter", pc::KeyEnter},
                                         {"backspace", pc::KeyBackspace},
                                         {"tab", pc::KeyTab},
                                         {"space", KeySpace}}};

struct ButtonName {
  std::string_view name;
  int bit;
};
// The bits are distinct so that they can be combined with |: left and middle held give 5.
// formatDemo() writes the names in this order.
const std::array<ButtonName, 3> ButtonNames{{{"left", 1}, {"right", 2}, {"middle", 4}}};

// The quoted flag tells the word enter, a named key, from \"enter\" in quotes, which is five keys.
// It also keeps quoted text from passing as a number, a command or a button.
struct Token {
  std::string text;
  bool quoted = false;
};

// Answers -1 for anything but a hex digit, so callers test for >= 0 before they combine two
// digits.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes an unsigned char so that both indexes stay within 0..15; a negative char would index
// before the table. 0x3B gives \"3B\".
std::string hexByte(unsigned char c) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  return {Digits[c >> 4], Digits[c & 15]};
}

// Splits a line into blank-separated tokens; a token in double quotes keeps its blanks and has its
// escapes resolved. Stops at a '#' outside quotes.
std::vector<Token> tokenize(std::string_view line, int lineNumber) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Seen only between tokens; a '#' inside quotes is consumed by the loop below and stays part
    // of the text.
    if (c == '#') break;
    Token token;
    if (c == '"') {
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q != '\\') {
          token.text += q;
          continue;
        }
        // A backslash at the very end of the line escapes nothing; the text then counts as not
        // closed.
        if (i >= line.size()) break;
        char e = line[i++];
        if (e == '"' || e == '\\') {
          token.text += e;
        } else if (e == 'x' && i + 1 < line.size() && hexDigit(line[i]) >= 0 &&
                   hexDigit(line[i + 1]) >= 0) {
          // Exactly two digits are taken: \\x41 gives 4 * 16 + 1 = 65, the letter A, and a third
          // digit would be the next character of the text.
          token.text += static_cast<char>(hexDigit(line[i]) * 16 + hexDigit(line[i + 1]));
          i += 2;
        } else {
          throw DemoSyntaxError(
              lineNumber, std::string("unknown escape \\") + e + " (use \\\", \\\\ or \\xHH)");
        }
      }
      if (!closed) throw DemoSyntaxError(lineNumber, "a quoted text has no closing \"");
    } else {
      // A double quote inside an unquoted token is an ordinary character here, since quoting
      // begins only at the start of a token.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '#') {
        token.text += line[i++];
      }
    }
    // A closing quote ends its token even without a blank after it, so \"AB\"enter gives two
    // tokens. An empty quoted text is kept as a token, and parseKeys() refuses it.
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// The whole text must be the number: an empty text, \"12x\", a leading plus sign or a value too
// large for long all answer false.
bool parseNumber(std::string_view text, long& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// "120" or "120.1": a frame number, then the poll within that frame.
DemoMoment parseMoment(const Token& token, int lineNumber) {
  std::string_view text = token.text;
  const size_t dot = text.find('.');
  long frame = -1;
  long poll = 0;
  // Without a dot, substr(0, npos) takes the whole text and the poll stays 0. \"120.1\" gives
  // frame 120, poll 1; \"120.\" is refused because the empty part after the dot is no number. The
  // upper limit on the poll lets it fit the int it is cast to.
  const bool good = !token.quoted && parseNumber(text.substr(0, dot), frame) && frame >= 0 &&
                    (dot == std::string_view::npos ||
                     (parseNumber(text.substr(dot + 1), poll) && poll >= 0 && poll <= 1000000));
  if (!good) {
    throw DemoSyntaxError(lineNumber,
                          "a line starts with its frame number (120, or 120.1 for the "
                          "frame's second poll), not '" +
                              token.text + "'");
  }
  return DemoMoment(frame, static_cast<int>(poll));
}

// Appends to keys, which may already hold those of an earlier line for the same moment. Tokens 0
// and 1 are the moment and the command, so the keys start at token 2.
void parseKeys(const std::vector<Token>& tokens, int lineNumber, std::vector<std::string>& keys) {
  if (tokens.size() < 3) throw DemoSyntaxError(lineNumber, "key needs at least one key");
  for (size_t t = 2; t < tokens.size(); ++t) {
    const Token& token = tokens[t];
    if (token.quoted) {
      if (token.text.empty()) throw DemoSyntaxError(lineNumber, "an empty quoted text is no key");
      // One key per character, so a quoted text cannot spell an extended key, whose two characters
      // must stay in one string; scan: does that.
      for (char c : token.text) keys.emplace_back(1, c);
      continue;
    }
    // Five characters of prefix and two digits make 7. Anything else that starts with scan: falls
    // through to the names and is reported as an unknown key.
    if (token.text.starts_with("scan:") && token.text.size() == 7 && hexDigit(token.text[5]) >= 0 &&
        hexDigit(token.text[6]) >= 0) {
      char code = static_cast<char>(hexDigit(token.text[5]) * 16 + hexDigit(token.text[6]));
      // The NUL is built by count, because a \"\\0\" literal would convert to an empty string.
      // scan:3B gives NUL and 3 * 16 + 11 = 59.
      keys.push_back(std::string(1, '\0') + code);
      continue;
    }
    bool found = false;
    for (const NamedKey& named : NamedKeys) {
      if (token.text == named.name) {
        keys.push_back(named.key);
        found = true;
        break;
      }
    }
    if (!found) {
      throw DemoSyntaxError(lineNumber, "unknown key '" + token.text +
                                            "' (a name such as right or enter, a quoted text, "
                                            "or scan:HH)");
    }
  }
}

pc::PointerReading parseMouse(const std::vector<Token>& tokens, int lineNumber) {
  long x = 0;
  long y = 0;
  if (tokens.size() < 4 || tokens[2].quoted || tokens[3].quoted ||
      !parseNumber(tokens[2].text, x) || !parseNumber(tokens[3].text, y)) {
    throw DemoSyntaxError(lineNumber, "mouse needs x and y, then the buttons held");
  }
  if (x < 0 || x > 639 || y < 0 || y > 199) {
    throw DemoSyntaxError(lineNumber, "mouse position outside 0..639, 0..199");
  }
  pc::PointerReading reading{static_cast<int>(x), static_cast<int>(y), 0};
  for (size_t t = 4; t < tokens.size(); ++t) {
    bool found = false;
    for (const ButtonName& button : ButtonNames) {
      if (!tokens[t].quoted && tokens[t].text == button.name) {
        reading.buttons |= button.bit;
        found = true;
      }
    }
    if (!found) {
      throw DemoSyntaxError(lineNumber,
                            "unknown mouse button '" + tokens[t].text + "' (left, right, middle)");
    }
  }
  return reading;
}

// Notches turned between two polls: no hand turns a wheel further.
constexpr long MostWheelNotches = pc::WheelTurn::MostNotches;

pc::WheelTurn parseWheel(const std::vector<Token>& tokens, int lineNumber) {
  long down = 0;
  long right = 0;
  if (tokens.size() != 4 || tokens[2].quoted || tokens[3].quoted ||
      !parseNumber(tokens[2].text, down) || !parseNumber(tokens[3].text, right)) {
    throw DemoSyntaxError(lineNumber, "wheel needs the notches down and right, and nothing else");
  }
  if (std::labs(down) > MostWheelNotches || std::labs(right) > MostWheelNotches) {
    throw DemoSyntaxError(lineNumber, "wheel notches outside -1000..1000");
  }
  return pc::WheelTurn{static_cast<int>(down), static_cast<int>(right)};
}

// Leaves out control characters, DEL and bytes above 127, which quoted() writes as \\xHH, so the
// demo text stays printable ASCII.
bool isPlainCharacter(char c) {
  return c >= 32 && c <= 126;
}

// Writes the escapes that tokenize() resolves, so the text reads back unchanged: a tab becomes
// \\x09 and a double quote gets a backslash before it.
std::string quoted(std::string_view characters) {
  std::string out = "\"";
  for (char c : characters) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (isPlainCharacter(c)) {
      out += c;
    } else {
      out += "\\x" + hexByte(static_cast<unsigned char>(c));
    }
  }
  return out + "\"";
}

// Answers null for a key without a written name. Passing over \"space\" makes a blank come out
// quoted, so it can stand inside a run such as \"A B\".
const NamedKey* writtenName(const std::string& key) {
  for (const NamedKey& named : NamedKeys) {
    if (named.name != "space" && named.key == key) return &named;
  }
  return nullptr;
}

}  // namespace

DemoSyntaxError::DemoSyntaxError(int line, const std::string& message)
    : std::runtime_error(message), line_(line) {}

// Poll 0 is left out; parseMoment() reads a bare frame number back as poll 0.
std::string demoMomentText(DemoMoment moment) {
  std::string text = std::to_string(moment.frame);
  if (moment.poll != 0) text += "." + std::to_string(moment.poll);
  return text;
}

void Demo::setPointer(DemoMoment moment, pc::PointerReading reading) {
  DemoFrame& entry = frames[moment];
  entry.movesPointer = true;
  entry.pointer = reading;
}

void Demo::addWheel(DemoMoment moment, pc::WheelTurn turn) {
  DemoFrame& frame = frames[moment];
  frame.wheel += turn;
  if (frame.wheel == pc::WheelTurn{} && frame.keys.empty() && !frame.movesPointer) {
    frames.erase(moment);
  }
}

bool Demo::operator==(const Demo& other) const {
  if (endFrame != other.endFrame || frames.size() != other.frames.size()) return false;
  // Both maps are sorted by moment and equally long, so stepping them together pairs the entries
  // and b cannot run past its end.
  for (auto a = frames.begin(), b = other.frames.begin(); a != frames.end(); ++a, ++b) {
    const DemoFrame& x = a->second;
    const DemoFrame& y = b->second;
    if (a->first != b->first || x.keys != y.keys || x.movesPointer != y.movesPointer ||
        x.wheel != y.wheel) {
      return false;
    }
    // The pointer counts only where it moves; otherwise its values mean nothing and may differ.
    if (x.movesPointer && (x.pointer.x != y.pointer.x || x.pointer.y != y.pointer.y ||
                           x.pointer.buttons != y.pointer.buttons)) {
      return false;
    }
  }
  return true;
}

Demo parseDemo(std::string_view text) {
  Demo demo;
  DemoMoment last;
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.size() > LongestDemoLine) {
      throw DemoSyntaxError(lineNumber, "a line of " + std::to_string(line.size()) +
                                            " characters, more than the " +
                                            std::to_string(LongestDemoLine) + " a line may have");
    }

    std::vector<Token> tokens = tokenize(line, lineNumber);
    if (tokens.empty()) continue;
    const DemoMoment moment = parseMoment(tokens[0], lineNumber);
    if (demo.endFrame >= 0) throw DemoSyntaxError(lineNumber, "input after the end line");
    if (tokens.size() < 2 || tokens[1].quoted) {
      throw DemoSyntaxError(lineNumber,
                            "the frame number is followed by key, keys, mouse, wheel or end");
    }
    const std::string& command = tokens[1].text;
    // The end comes before a picture, so it has no poll; it may share the frame of the last input.
    const bool comesBefore = command == "end" ? moment.frame < last.frame : moment < last;
    if (comesBefore) {
      throw DemoSyntaxError(
          lineNumber, "frame " + tokens[0].text + " comes after frame " + demoMomentText(last));
    }
    if (command == "key" || command == "keys") {
      std::vector<std::string>& keys = demo.frames[moment].keys;
      parseKeys(tokens, lineNumber, keys);
      if (keys.size() > static_cast<size_t>(pc::Keyboard::Capacity)) {
        throw DemoSyntaxError(lineNumber, std::to_string(keys.size()) + " keys at frame " +
                                              tokens[0].text + ": the keyboard buffer holds " +
                                              std::to_string(pc::Keyboard::Capacity) +
                                              " and would lose the rest (spread them over frames)");
      }
    } else if (command == "mouse") {
      demo.setPointer(moment, parseMouse(tokens, lineNumber));
    } else if (command == "wheel") {
      const pc::WheelTurn turn = parseWheel(tokens, lineNumber);
      const auto earlier = demo.frames.find(moment);
      const pc::WheelTurn before =
          earlier == demo.frames.end() ? pc::WheelTurn{} : earlier->second.wheel;
      if (std::labs(long{before.down} + turn.down) > MostWheelNotches ||
          std::labs(long{before.right} + turn.right) > MostWheelNotches) {
        throw DemoSyntaxError(lineNumber, "wheel notches at one moment outside -1000..1000");
      }
      demo.addWheel(moment, turn);
    } else if (command == "end") {
      if (tokens[0].text.find('.') != std::string::npos) {
        throw DemoSyntaxError(lineNumber, "end takes a frame number without a poll");
      }
      if (tokens.size() > 2) throw DemoSyntaxError(lineNumber, "end takes nothing after it");
      demo.endFrame = moment.frame;
    } else {
      throw DemoSyntaxError(lineNumber,
                            "unknown command '" + command + "' (key, keys, mouse, wheel or end)");
    }
    if (command != "end") last = moment;
  }
  return demo;
}

// Names are tried first, so a key that has one is never spelled as scan: or in quotes.
std::string demoKeyName(const std::string& key) {
  if (const NamedKey* named = writtenName(key)) return std::string(named->name);
  if (key.size() == 2 && key[0] == '\0')
    return "scan:" + hexByte(static_cast<unsigned char>(key[1]));
  return quoted(key);
}

std::string formatDemo(const Demo& demo) {
  std::ostringstream out;
  for (const auto& [moment, input] : demo.frames) {
    const std::string frame = demoMomentText(moment);
    if (!input.keys.empty()) {
      out << frame << (input.keys.size() > 1 ? " keys" : " key");
      // Runs of plain one-character keys are written as one quoted text.
      std::string run;
      auto flush = [&] {
        if (!run.empty()) out << ' ' << quoted(run);
        run.clear();
      };
      for (const std::string& key : input.keys) {
        if (key.size() == 1 && isPlainCharacter(key[0])) {
          run += key;
        } else {
          flush();
          out << ' ' << demoKeyName(key);
        }
      }
      flush();
      out << '\n';
    }
    if (input.movesPointer) {
      out << frame << " mouse " << input.pointer.x << ' ' << input.pointer.y;
      for (const ButtonName& button : ButtonNames) {
        if (input.pointer.buttons & button.bit) out << ' ' << button.name;
      }
      out << '\n';
    }
    if (input.wheel != pc::WheelTurn{}) {
      out << frame << " wheel " << input.wheel.down << ' ' << input.wheel.right << '\n';
    }
  }
  if (demo.endFrame >= 0) out << demo.endFrame << " end\n";
  return out.str();
}

bool looksLikeDemo(std::string_view start) {
  // The opening comment settles it without parsing, so a file written here is recognised even if a
  // later line is faulty.
  if (start.empty() || start.starts_with(DemoSignature)) return true;
  try {
    const Demo demo = parseDemo(start);
    // Text of comments alone parses without error but leaves nothing in the demo, and is refused
    // here.
    return !demo.frames.empty() || demo.endFrame >= 0;
  } catch (const DemoSyntaxError&) {
    return false;
  }
}

Demo readDemoFile(const std::string& path) {
  const std::string text = files::readPlainFile(path, LargestDemoFile, "a demo");
  try {
    return parseDemo(text);
  } catch (const DemoSyntaxError& error) {
    throw DemoSyntaxError(error.line(),
                          path + ":" + std::to_string(error.line()) + ": " + error.what());
  }
}

void writeDemoFile(const std::string& path, const Demo& demo) {
  files::writeWholeFile(path, std::string(DemoFirstLine) + formatDemo(demo));
}

}  // namespace tibo::platform
