/*
 * Tests IniDocument as both a lookup table and a faithful copy of a settings file. Parse keeps
 * lines it does not understand, Value looks up by section and key, SetValue changes or adds one
 * entry, and Serialize writes the text back with the rest intact.
 */
#include "calculator/core/ini_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace linecalc {
namespace {

TEST(IniDocumentTest, MatchesSectionsAndKeysWithoutRegardToCase) {
  const IniDocument document = IniDocument::Parse("[UnitFields]\nWidthSp=4\n");
  EXPECT_EQ(document.Value("UnitFields", "WidthSP"), "4");
  EXPECT_EQ(document.Value("unitfields", "widthsp"), "4");
  // A key must match in full: WidthSp does not answer for Width.
  EXPECT_EQ(document.Value("UnitFields", "Width"), std::nullopt);
  EXPECT_EQ(document.Value("EditFields", "WidthSp"), std::nullopt);
}

TEST(IniDocumentTest, ReadsValuesTheWayTheProfileServiceDoes) {
  const IniDocument document = IniDocument::Parse(
      "\xEF\xBB\xBF; written by hand\r\n"
      "orphan=before any section\r\n"
      "[ EditFields ]  trailing words\r\n"
      "  WidthM =  12.5  \r\n"
      "WidthM=second\r\n"
      ";HeightM=commented\r\n"
      "garbage line without equals\r\n"
      "=no key\r\n"
      "Formula=a=b\r\n"
      "Empty=\r\n"
      "[editfields]\r\n"
      "GapC=in a repeated section\r\n");
  // Blanks around section names and values are dropped, words after the closing bracket are
  // ignored, and the first of two equal keys wins.
  EXPECT_EQ(document.Value("EditFields", "WidthM"), "12.5");
  EXPECT_EQ(document.Value("EditFields", "HeightM"), std::nullopt);
  // Only the first equals sign separates key from value.
  EXPECT_EQ(document.Value("EditFields", "Formula"), "a=b");
  // A key with nothing after the equals sign is present and empty, unlike a missing key, which
  // gives nullopt.
  EXPECT_EQ(document.Value("EditFields", "Empty"), "");
  // The first section of a name is the one that counts.
  EXPECT_EQ(document.Value("EditFields", "GapC"), std::nullopt);
}

TEST(IniDocumentTest, RewriteKeepsEverythingItDoesNotSet) {
  const std::string text =
      "; comment\n"
      "[Positions]\n"
      "Form1=Default\n"
      "Other=kept\n"
      "\n"
      "[Plugins]\n"
      "strange line\n"
      "Colour=blue\n";
  IniDocument document = IniDocument::Parse(text);
  EXPECT_EQ(document.Serialize(), text);

  // An existing entry is changed in place under the section's original spelling. A new key goes
  // after the section's last entry, ahead of the blank line, and a new section goes at the end.
  document.SetValue("POSITIONS", "Form1", "2");
  document.SetValue("Positions", "Form2", "0 1 2 3 4");
  document.SetValue("TabPos", "Tab", "3");
  EXPECT_EQ(document.Serialize(),
            "; comment\n"
            "[Positions]\n"
            "Form1=2\n"
            "Other=kept\n"
            "Form2=0 1 2 3 4\n"
            "\n"
            "[Plugins]\n"
            "strange line\n"
            "Colour=blue\n"
            "[TabPos]\n"
            "Tab=3\n");
}

TEST(IniDocumentTest, ControlCharactersCannotBreakTheStructure) {
  IniDocument document;
  // If the line breaks survived, the value would open a TabPos section of its own. After writing
  // and rereading, all control characters are gone and the remainder is one harmless-looking line
  // of text.
  document.SetValue("EditFields", "WidthM", "12\n[TabPos]\r\nTab=4\t\x01\x7F");
  document.SetValue("EditFields", "HeightM", "100");
  const IniDocument reread = IniDocument::Parse(document.Serialize());
  EXPECT_EQ(reread.Value("EditFields", "WidthM"), "12[TabPos]Tab=4");
  EXPECT_EQ(reread.Value("EditFields", "HeightM"), "100");
  EXPECT_EQ(reread.Value("TabPos", "Tab"), std::nullopt);
}

TEST(IniDocumentTest, KeepsBytesThatAreNotText) {
  // The zero byte is appended as a char because a string built from a literal would end at it.
  const std::string text = std::string("[X]\nk=\xFF\xFE") + '\0' + "z\n";
  const IniDocument document = IniDocument::Parse(text);
  EXPECT_EQ(document.Serialize(), text);
}

}  // namespace
}  // namespace linecalc
