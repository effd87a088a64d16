#include "tests/hostile/hostile_files.h"

#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

#include "files/failure.h"
#include "tests/hostile/level_dump.h"

namespace tibo::hostile {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t Megabyte = 1 << 20;

// Binary mode keeps carriage returns, NULs and lone line feeds exactly as given. The answer is the
// bare name, because make promises a name relative to the directory.
std::string writeFile(const fs::path& dir, const std::string& name, const std::string& bytes) {
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + (dir / name).string());
  return name;
}

// A header line whose items before the counts are those of a plain level `width` wide.
std::string header(const std::string& width, const std::string& counts) {
  // Both arguments go in as raw text, which lets a row pass "12abc" or a megabyte of digits as the
  // width. The counts stand in the order walls, platforms, texts, warps, though the warp records
  // come before the text records in the file.
  return width + ",75,0,0,0,0,7,0,\"x\",1," + counts + "\r\n";
}

std::string repeated(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line;
  return lines;
}

std::string allByteValues() {
  std::string bytes;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
  // never end.
  for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  return bytes;
}

// What the row with line feeds alone reads as: a wall, a warp and a text, each in its table.
Level lineFeedLevel() {
  Level level;
  // Must match the bytes of the LineFeedLineEnds row item by item. The counts 1, 0, 1, 1 make the
  // first entry of three tables count and leave the platforms empty.
  level.header = {225, 150, 340, 100, 20, 100, 14, 1, "x", .5, 1, 0, 1, 1};
  level.walls[0] = {300, 60, 320, 150};
  level.warps[0] = {50, 100, 250, 40};
  level.texts[0] = {40, 80, "Warp", 15};
  return level;
}

const std::vector<HostileFile> Files{
    {"EmptyFile", [](const fs::path& d) { return writeFile(d, "empty.lev", ""); }, 62, 0},
    {"HeaderOnlyWithCountsPromisingRecords",
     [](const fs::path& d) { return writeFile(d, "short.lev", header("200", "2,1,1,1")); }, 62, 0},
    {"WallCountOf101",
     [](const fs::path& d) {
       return writeFile(d, "walls.lev", header("200", "101,0,0,0") + repeated("1,2,3,4\r\n", 101));
     },
     9, 0},
    {"TextCountOf32767",
     [](const fs::path& d) {
       return writeFile(d, "texts.lev",
                        header("200", "0,0,32767,0") + repeated("1,2,\"a\",3\r\n", 5));
     },
     9, 0},
    {"CountsOfMinus5",
     [](const fs::path& d) {
       return writeFile(d, "negative.lev", header("205", "-5,-5,-5,-5") + "1,2,3,4\r\n");
     },
     0, 205},
    {"IntegerOf40000",
     [](const fs::path& d) { return writeFile(d, "wide.lev", header("40000", "0,0,0,0")); }, 6, 0},
    {"LettersAfterANumber",
     [](const fs::path& d) { return writeFile(d, "letters.lev", header("12abc", "0,0,0,0")); }, 13,
     0},
    {"UnterminatedStringInTheHeader",
     [](const fs::path& d) {
       return writeFile(d, "open.lev", "200,75,0,0,0,0,7,0,\"x.lev,1,0,0,0,0\r\n");
     },
     62, 0},
    {"UnterminatedStringInAText",
     [](const fs::path& d) {
       return writeFile(d, "opentext.lev", header("200", "0,0,1,0") + "40,80,\"Warp,15\r\n");
     },
     62, 0},
    {"NulInANumber",
     [](const fs::path& d) {
       return writeFile(d, "nul.lev",
                        header(std::string("2\0"
                                           "00",
                                           4),
                               "0,0,0,0"));
     },
     13, 0},
    {"EveryByteValue",
     [](const fs::path& d) { return writeFile(d, "binary.lev", allByteValues()); }, 13, 0},
    {"BinaryBytesInAText",
     [](const fs::path& d) {
       const std::string text("\x01\x00\x1b\x7f\x80\xfe\xff", 7);
       return writeFile(d, "bintext.lev",
                        header("210", "0,0,1,0") + "10,20,\"" + text + "\",300\r\n");
     },
     0, 210},
    {"MegabyteOfDigits",
     [](const fs::path& d) {
       return writeFile(d, "digits.lev", header(std::string(Megabyte, '7'), "0,0,0,0"));
     },
     6, 0},
    {"MegabyteLine",
     [](const fs::path& d) {
       return writeFile(d, "longline.lev", std::string(Megabyte, ' ') + header("215", "0,0,0,0"));
     },
     0, 215},
    // The old machine's strings held at most 32,767 characters.
    {"MegabyteText",
     [](const fs::path& d) {
       return writeFile(
           d, "longtext.lev",
           header("220", "0,0,1,0") + "0,50,\"" + std::string(Megabyte, 'W') + "\",15\r\n");
     },
     15, 0},
    {"TextOfTheLongestString",
     [](const fs::path& d) {
       return writeFile(d, "longest.lev",
                        header("221", "0,0,1,0") + "0,50,\"" +
                            std::string(files::LongestString, 'W') + "\",15\r\n");
     },
     0, 221},
    {"BareTextOneCharacterTooLong",
     [](const fs::path& d) {
       return writeFile(d, "toolong.lev",
                        header("222", "0,0,1,0") + "0,50," +
                            std::string(files::LongestString + 1, 'W') + ",15\r\n");
     },
     15, 0},
    {"NextLevelNameOneCharacterTooLong",
     [](const fs::path& d) {
       return writeFile(d, "nextname.lev",
                        "200,75,0,0,0,0,7,0,\"" + std::string(files::LongestString + 1, 'n') +
                            "\",1,0,0,0,0\r\n");
     },
     15, 0},
    {"TextWithADoubleQuote",
     [](const fs::path& d) {
       return writeFile(d, "quote.lev", header("223", "0,0,1,0") + "0,50,say \"hi\",15\r\n");
     },
     0, 223},
    {"LineFeedLineEnds",
     [](const fs::path& d) {
       return writeFile(d, "unix.lev",
                        "225,150,340,100,20,100,14,1,\"x\",.5,1,0,1,1\n300,60,320,150\n"
                        "50,100,250,40\n40,80,\"Warp\",15\n");
     },
     0, 225, false, lineFeedLevel},
    {"NameOfADirectory",
     [](const fs::path& d) {
       fs::create_directory(d / "folder.lev");
       return std::string("folder.lev");
     },
     75, 0},
    {"NamedPipe",
     [](const fs::path& d) {
       if (::mkfifo((d / "pipe.lev").c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
       return std::string("pipe.lev");
     },
     75, 0},
    {"UnreadableFile",
     [](const fs::path& d) {
       writeFile(d, "secret.lev", header("230", "0,0,0,0"));
       fs::permissions(d / "secret.lev", fs::perms::none);
       return std::string("secret.lev");
     },
     75, 0, true},
    // A plain file that never ends, whose size says 0.
    {"EndlessFileOfTheSystem", [](const fs::path&) { return std::string("/proc/self/pagemap"); }, 7,
     0},
    {"MissingFile", [](const fs::path&) { return std::string("absent.lev"); }, 53, 0},
    {"MissingDirectory", [](const fs::path&) { return std::string("nowhere/0.lev"); }, 76, 0},
    {.label = "VeryLongName",
     .make = [](const fs::path&) { return std::string(300, 'n') + ".lev"; },
     .errorNumber = 64,
     .width = 0,
     .tooLongToType = true},
    {.label = "PathLongerThanTheSystemTakes",
     .make = [](const fs::path&) { return repeated("deep/", 1000) + "0.lev"; },
     .errorNumber = 64,
     .width = 0,
     .tooLongToType = true},
};

}  // namespace

// GoogleTest calls the generators that use this from InitGoogleTest, after static initialisation
// has filled the table.
const std::vector<HostileFile>& hostileFiles() {
  return Files;
}

::testing::AssertionResult readsAsTheRow(const HostileFile& file, const Level& level) {
  if (level.header.width != file.width) {
    return ::testing::AssertionFailure()
           << "the width is " << level.header.width << ", not " << file.width;
  }
  // Such a row vouches for the width alone; its records are not compared.
  if (file.level == nullptr) return ::testing::AssertionSuccess();
  const std::string expected = dumpLevelInUse(file.level());
  const std::string read = dumpLevelInUse(level);
  if (read != expected) {
    return ::testing::AssertionFailure() << "read as\n" << read << "instead of\n" << expected;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tibo::hostile
