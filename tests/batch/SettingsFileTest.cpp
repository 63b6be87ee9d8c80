/*
 * Checks the folder settings text format in both directions. What WriteSettingsFile produces must
 * read back through ReadSettingsFile as equal settings, also with CRLF line ends and a leading
 * UTF-8 byte order mark. Every rejected input must give a message naming its line. A start byte
 * that matches a screen is written as start-screen and any other as start-byte, and the reader
 * counts the two names as one setting. The ending text is four quoted lines of 32, 32, 32 and 20
 * characters.
 */
#include "batch/SettingsFile.h"

#include "ErrorOf.h"
#include "rom/GameText.h"

#include <gtest/gtest.h>

namespace {

// Builds settings with a start byte that is written as start-byte, an end screen whose palettes
// sit at both ends of the byte range, and an ending text of 116 codes, which fills the 32 + 32 +
// 32 + 20 characters of its four lines.
FolderSettings Sample() {
    FolderSettings settings;
    settings.startByte = 100; // names no screen
    settings.endScreen = 128;
    settings.endScreenPalettes = {0, 255};
    // Every code once where it fits: a double quote, trailing blanks and codes outside the table.
    std::vector<std::uint8_t> codes;
    // code * 2 + 1 gives the odd values from 1 to 231, so the text spreads over many codes instead
    // of repeating one.
    for (int code = 0; code < 116; ++code) {
        codes.push_back(static_cast<std::uint8_t>(code * 2 + 1));
    }
    // Index 31 is the last character of the first 32-character line, so this code lands at the end
    // of a line.
    codes[31] = 0x00;
    settings.endingText = DecodeGameText(codes);
    return settings;
}

TEST(SettingsFile, WhatIsWrittenReadsBackAlsoWithOtherLineEnds) {
    const FolderSettings settings = Sample();
    // Matching the exact three-line run fixes the names, the order and the decimal form of the
    // first items, not only that they read back.
    std::string text = WriteSettingsFile(settings);
    EXPECT_NE(text.find("start-byte 100\nend-screen 128\nend-screen-palettes 0 255\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(ReadSettingsFile(text), settings);

    std::string crlf;
    for (const char ch : text) {
        // Every LF becomes CRLF, so the reader must drop the CR before each line's end.
        crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    }
    // The three bytes are the UTF-8 byte order mark, which the reader must skip as well as the
    // CRs.
    EXPECT_EQ(ReadSettingsFile("\xEF\xBB\xBF" + crlf), settings);

    FolderSettings none = settings;
    // 218 matches screen 1, so this start is written as start-screen; the next lines empty the end
    // screen and its palettes.
    none.startByte = 218; // screen 1
    none.endScreen.reset();
    none.endScreenPalettes = {};
    text = WriteSettingsFile(none);
    // An empty end screen is written as none, end-screen-palettes is left out, and ending-text
    // follows at once.
    EXPECT_NE(text.find("start-screen 1\nend-screen none\nending-text\n"), std::string::npos);
    EXPECT_EQ(ReadSettingsFile(text), none);
}

TEST(SettingsFile, LowerCaseIsReadAsCapitalsAndItemsInAnyOrder) {
    // The ending text comes first here; after it, a blank line, a # note and leading and doubled
    // blanks before end-screen are all passed over.
    const std::string text = "ending-text\n"
                             "\"the end                         \"\n"
                             "\"                                \"\n"
                             "\"                                \"\n"
                             "\"                    \"\n"
                             "\n# a note\n"
                             "  end-screen   none\n"
                             "start-screen 7\n";
    const FolderSettings settings = ReadSettingsFile(text);
    EXPECT_EQ(settings.endingText.substr(0, 8), U"THE END ");
    // start-screen 7 reads as byte 224, six above the 218 of screen 1.
    EXPECT_EQ(settings.startByte, 224);
}

TEST(SettingsFile, EachMistakeNamesItsLine) {
    const std::string ending = "ending-text\n\"" + std::string(32, 'A') + "\"\n\"" +
                               std::string(32, ' ') + "\"\n\"" + std::string(32, ' ') + "\"\n\"" +
                               std::string(20, ' ') + "\"\n";
    // good has eight lines: three settings, ending-text, and the four quoted lines.
    const std::string good = "start-screen 7\nend-screen 5\nend-screen-palettes 1 2\n" + ending;
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"start-screen 129\n" + good.substr(15),
         "line 1: start-screen takes a whole number from 1 to 128, not \"129\""},
        {"start-byte -1\n" + good.substr(15), "line 1: start-byte takes a whole number from 0"},
        {good + "start-byte 3\n", "line 9: start-byte stands a second time (first on line 1)"},
        {"start-screen 7\nend-screen 5\nend-screen-palettes 1\n" + ending,
         "line 3: end-screen-palettes takes 2 values, not 1"},
        {"start-screen 7\nend-screen none\nend-screen-palettes 1 2\n" + ending,
         "line 3: end-screen-palettes without an end screen"},
        {"start-screen 7\nend-screen 5\n" + ending, "the file ends without end-screen-palettes"},
        {"start-screen 7\nend-screen 5\nend-screen-palettes 1 2\nending-text\n\"ABC\"\n",
         "line 5: line 1 of the ending text holds 3 characters between its quotes; it must hold "
         "32"},
        {"start-screen 7\nend-screen 5\nend-screen-palettes 1 2\nending-text\n" +
             std::string(32, 'A') + "\n",
         "line 5: line 1 of the ending text must stand between double quotes"},
        {"start-screen 7\nend-screen 5\nend-screen-palettes 1 2\nending-text\n\"" +
             std::string(31, 'A') + "_\"\n",
         "line 5: character 32 of the ending text's line 1 (\"_\") is not in the game's"},
        {good.substr(0, good.size() - 24), "line 8: the file ends before line 4 of the ending"},
        {good + "start-scren 7\n", "line 9: \"start-scren\" is no setting"},
    };
    for (const auto& c : cases) {
        // ErrorOf gives the message of what the call threw; find only requires the expected text
        // to appear in it, so a message may go on past the checked part.
        EXPECT_NE(ErrorOf([&] { ReadSettingsFile(c.text); }).find(c.message), std::string::npos)
            << c.text << "\n"
            << ErrorOf([&] { ReadSettingsFile(c.text); });
    }
}

} // namespace
