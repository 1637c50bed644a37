// The settings file's text: what it writes reads back exactly, and any damage rejects the
// whole file rather than a part of it.
#include <gtest/gtest.h>

#include <string>

#include "services/settings_file.h"

namespace {

using services::ParseSettings;
using services::SerializeSettings;
using services::SettingValues;

// Holds both value types, integers and a string. The tests below search its serialized form for
// "level 5" and for the quoted "3,0", so changing either value means changing them too.
const SettingValues kProgress{{"level", 5}, {"number", std::string("3,0")}, {"rate", 0}, {"soundState", 1}};

TEST(SettingsFile, RoundTripsValuesOfEveryShape) {
  const SettingValues cases[] = {
      {},
      kProgress,
      {{"number", std::string("")}},
      {{"level", -2147483647 - 1}, {"max", 2147483647}},
      // Text that would break a line-based format if it were written raw.
      {{"odd", std::string("a \"quoted\" \\ back\nslash\tand\x01\x7f end")}},
      {{"utf8", std::string("Caf\xc3\xa9")}},
  };
  for (const SettingValues& values : cases) {
    const std::string text = SerializeSettings(values);
    const auto parsed = ParseSettings(text);
    // An assertion rather than an expectation, because the next line dereferences the optional; on
    // failure it prints the parser's reason and the text.
    ASSERT_TRUE(parsed.values.has_value()) << parsed.error << "\n" << text;
    EXPECT_EQ(*parsed.values, values) << text;
  }
}

TEST(SettingsFile, IsReadableByAPerson) {
  const std::string text = SerializeSettings(kProgress);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(text.rfind("wordsearch-settings 1\n", 0), 0u) << text;
  // The newlines on both sides make this a whole-line match: "int level 50" would not pass.
  EXPECT_NE(text.find("\nint level 5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nstring number \"3,0\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\ncrc32 "), std::string::npos) << text;
}

TEST(SettingsFile, RejectsDamagedOrForeignText) {
  const std::string good = SerializeSettings(kProgress);
  std::string handEdited = good;
  // Seven characters replace seven, so the length and the old checksum line stay as they were and
  // only the value disagrees with them.
  handEdited.replace(handEdited.find("level 5"), 7, "level 9");
  std::string flippedCrc = good;
  // With one newline ending the text, size() - 2 is the last character of the checksum. A '0'
  // becomes '1' and anything else becomes '0', so the character is certain to change.
  flippedCrc[flippedCrc.size() - 2] = flippedCrc[flippedCrc.size() - 2] == '0' ? '1' : '0';

  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"cut short before the checksum", good.substr(0, good.find("crc32"))},
      {"cut short inside the last line", good.substr(0, good.size() - 3)},
      {"a value edited by hand", handEdited},
      {"a wrong checksum", flippedCrc},
      {"not a settings file at all", "level=5\nnumber=3,0\n"},
      {"binary rubbish", std::string("\x00\xff\x13\n", 4)},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseSettings(c.text);
    EXPECT_FALSE(parsed.values.has_value()) << c.what;
    EXPECT_FALSE(parsed.error.empty()) << c.what;
  }
}

// Each body is signed after the bad line is put in, so the checksum matches and the refusal has to
// come from parsing the line itself.
TEST(SettingsFile, RejectsBadLinesEvenUnderAValidChecksum) {
  const std::string header = "wordsearch-settings 1\n";
  // The control case: the same header with a well-formed line is accepted, so the refusals below
  // can't be blamed on the header or the signing.
  ASSERT_TRUE(ParseSettings(services::SignSettingsBody(header + "int level 5\n")).values.has_value());
  const char* badBodies[] = {
      "int level five\n",
      "int level 5x\n",
      "int level 99999999999\n",
      "int level \n",
      "string number 3,0\n",
      "string number \"3,0\n",
      "string number \"a\\q\"\n",
      "string number \"a\"b\"\n",
      "string number \"\\x4\"\n",
      "float level 5\n",
      "int level\n",
      "int le/vel 5\n",
      "int level 5\nint level 6\n",  // the same key twice: which one would be meant?
  };
  for (const char* body : badBodies) {
    const auto parsed = ParseSettings(services::SignSettingsBody(header + body));
    EXPECT_FALSE(parsed.values.has_value()) << body;
    // An error that mentions the checksum would mean the body was turned away before its bad line
    // was judged.
    EXPECT_EQ(parsed.error.find("checksum"), std::string::npos) << body << ": " << parsed.error;
  }
  // A version it does not know, or none, is refused even when signed.
  EXPECT_FALSE(ParseSettings(services::SignSettingsBody("wordsearch-settings 2\nint level 5\n")).values.has_value());
  EXPECT_FALSE(ParseSettings(services::SignSettingsBody("int level 5\n")).values.has_value());
}

}  // namespace
