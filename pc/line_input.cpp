#include <optional>

#include "pc/input_items.h"
#include "pc/machine.h"
#include "pc/machine_impl.h"

namespace tibo::pc {

namespace {

constexpr size_t LongestAnswer = 255;
constexpr std::string_view RedoMessage = "Redo from start";

// Taking the byte as unsigned lets codes 128 to 255 through; as a negative char they would fail
// the first test.
bool isTypedCharacter(unsigned char c) {
  return c >= 32 && c != 127;
}

// Asks until `parse` gives a value that `accept` takes; nullopt when the line read gives up.
template <typename Value, typename ReadLine, typename Parse, typename Accept>
std::optional<Value> askUntilAccepted(Machine& machine, const ReadLine& readLine,
                                      const Parse& parse, const Accept& accept) {
  for (;;) {
    const std::optional<std::string> line = readLine();
    if (!line) return std::nullopt;
    const std::optional<Value> answer = parse(*line);
    if (answer && (!accept || accept(*answer))) return *answer;
    machine.print(RedoMessage);
  }
}

}  // namespace

std::optional<std::string> Machine::readAnswerLine(std::string_view prompt, bool escGivesUp) {
  PromptScreen& screen = impl_->prompt;
  screen.write(prompt);
  std::string line;
  for (;;) {
    refreshPrompt();
    for (std::string key = keyboard_.pop(); !key.empty(); key = keyboard_.pop()) {
      if (key.size() != 1) continue;  // extended keys
      const char character = key.front();
      if (character == '\r') {
        screen.newLine();
        return line;
      }
      if (escGivesUp && key == KeyEsc) {
        screen.newLine();
        return std::nullopt;
      }
      if (character == '\b') {
        if (!line.empty()) {
          line.pop_back();
          screen.eraseBack();
        }
      } else if (isTypedCharacter(static_cast<unsigned char>(character)) &&
                 line.size() < LongestAnswer) {
        line.push_back(character);
        screen.put(character);
      }
    }
  }
}

int16_t Machine::inputInteger(std::string_view prompt, const std::function<bool(int16_t)>& accept) {
  const auto readLine = [&] { return readAnswerLine(prompt, false); };
  return *askUntilAccepted<int16_t>(*this, readLine, integerAnswer, accept);
}

std::optional<int16_t> Machine::inputIntegerOrEsc(std::string_view prompt,
                                                  const std::function<bool(int16_t)>& accept) {
  const auto readLine = [&] { return readAnswerLine(prompt, true); };
  return askUntilAccepted<int16_t>(*this, readLine, integerAnswer, accept);
}

int16_t Machine::inputIntegerWithDefault(std::string_view prompt, int16_t emptyAnswer) {
  const auto readLine = [&] { return readAnswerLine(prompt, false); };
  const auto parse = [emptyAnswer](std::string_view line) -> std::optional<int16_t> {
    if (isEmptyAnswer(line)) return emptyAnswer;
    return integerAnswer(line);
  };
  const std::function<bool(int16_t)> acceptAny;
  return *askUntilAccepted<int16_t>(*this, readLine, parse, acceptAny);
}

double Machine::inputNumber(std::string_view prompt) {
  const auto readLine = [&] { return readAnswerLine(prompt, false); };
  const std::function<bool(double)> acceptAny;
  return *askUntilAccepted<double>(*this, readLine, numberAnswer, acceptAny);
}

namespace {

template <typename ReadLine>
std::optional<std::vector<int16_t>> askIntegers(
    Machine& machine, const ReadLine& readLine, size_t count,
    const std::function<bool(const std::vector<int16_t>&)>& accept,
    const std::vector<int16_t>& emptyAnswer) {
  const auto parse = [&](std::string_view line) -> std::optional<std::vector<int16_t>> {
    if (!emptyAnswer.empty() && isEmptyAnswer(line)) return emptyAnswer;
    return integerAnswers(line, count);
  };
  return askUntilAccepted<std::vector<int16_t>>(machine, readLine, parse, accept);
}

}  // namespace

std::vector<int16_t> Machine::inputIntegers(
    std::string_view prompt, size_t count,
    const std::function<bool(const std::vector<int16_t>&)>& accept,
    const std::vector<int16_t>& emptyAnswer) {
  const auto readLine = [&] { return readAnswerLine(prompt, false); };
  return *askIntegers(*this, readLine, count, accept, emptyAnswer);
}

std::optional<std::vector<int16_t>> Machine::inputIntegersOrEsc(
    std::string_view prompt, size_t count,
    const std::function<bool(const std::vector<int16_t>&)>& accept,
    const std::vector<int16_t>& emptyAnswer) {
  const auto readLine = [&] { return readAnswerLine(prompt, true); };
  return askIntegers(*this, readLine, count, accept, emptyAnswer);
}

std::string Machine::inputText(std::string_view prompt,
                               const std::function<bool(const std::string&)>& accept) {
  const auto readLine = [&] { return readAnswerLine(prompt, false); };
  return *askUntilAccepted<std::string>(*this, readLine, textAnswer, accept);
}

std::optional<std::string> Machine::inputTextOrEsc(
    std::string_view prompt, const std::function<bool(const std::string&)>& accept) {
  const auto readLine = [&] { return readAnswerLine(prompt, true); };
  return askUntilAccepted<std::string>(*this, readLine, textAnswer, accept);
}

}  // namespace tibo::pc
