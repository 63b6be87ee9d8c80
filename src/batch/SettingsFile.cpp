/*
 * Reads and writes the settings text file. WriteSettingsFile emits every item in a fixed order.
 * ReadSettingsFile hands the bytes to a SettingsReader, which reads the lines one by one and
 * counts them in line_ for its messages. It checks each item as it comes and notes in seen_ the
 * line where that item first stood. Only after the last line does it check that the required items
 * are present. Any error throws an EditorError at once, so the first fault found ends the read.
 */
#include "batch/SettingsFile.h"

#include "formats/TextLines.h"
#include "formats/Utf8Text.h"
#include "rom/EditorError.h"
#include "rom/GameText.h"
#include "rom/QuotedText.h"
#include "rom/RegionMap.h"
#include "rules/StartScreenByte.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

namespace {

constexpr std::string_view kStartScreen = "start-screen";
constexpr std::string_view kStartByte = "start-byte";
constexpr std::string_view kEndScreen = "end-screen";
constexpr std::string_view kEndScreenPalettes = "end-screen-palettes";
constexpr std::string_view kEndingText = "ending-text";
constexpr std::string_view kNone = "none";
constexpr char kQuote = '"';
// Ceiling division: with 116 characters at 32 to a line, (116 + 31) / 32 = 4 lines.
constexpr int kEndingTextLines =
    (region::kEndingTextLength + kEndingTextLineLength - 1) / kEndingTextLineLength;

int EndingLineLength(int line) {
    return std::min(kEndingTextLineLength,
                    region::kEndingTextLength - line * kEndingTextLineLength);
}

[[noreturn]] void Fail(int line, const std::string& message) {
    throw EditorError("line " + std::to_string(line) + ": " + message);
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

int NumberWord(int line, const std::string& key, const std::string& word, int low, int high) {
    // Only one to three ASCII digits pass, so std::stoi cannot throw. "+5", "-1" and "1000" become
    // -1, which fails the range check because every caller passes a low of 0 or 1; "007" reads 7.
    const bool digits =
        !word.empty() && word.size() <= 3 &&
        std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int value = digits ? std::stoi(word) : -1;
    if (value < low || value > high) {
        Fail(line, key + " takes a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high) + ", not " + QuotedText(word));
    }
    return value;
}

// The characters of one quoted line of the ending text, each one the game can show.
std::u32string EndingLine(int line, int index, const std::string& text) {
    // The text is the whole raw line, so a blank before the opening quote or after the closing one
    // fails here, while blanks inside the quotes count as characters.
    if (text.size() < 2 || text.front() != kQuote || text.back() != kQuote) {
        Fail(line, "line " + std::to_string(index + 1) +
                       " of the ending text must stand between double quotes");
    }
    std::u32string characters = DecodeExchangeText(text.substr(1, text.size() - 2));
    const auto want = static_cast<std::size_t>(EndingLineLength(index));
    // Counted in decoded characters, not UTF-8 bytes, so a multi-byte character counts once.
    if (characters.size() != want) {
        Fail(line, "line " + std::to_string(index + 1) + " of the ending text holds " +
                       std::to_string(characters.size()) +
                       " characters between its quotes; it "
                       "must hold " +
                       std::to_string(want));
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t ch = characters[i];
        // GameCanShow is asked about the character as written, but the capital is what is stored,
        // and only a to z are raised.
        const char32_t capital = ch >= U'a' && ch <= U'z' ? ch - U'a' + U'A' : ch;
        if (!GameCanShow(ch)) {
            Fail(line, "character " + std::to_string(i + 1) + " of the ending text's line " +
                           std::to_string(index + 1) + " (" + QuotedText(EncodeUtf8({ch})) +
                           ") is not in the game's character table");
        }
        characters[i] = capital;
    }
    return characters;
}

class SettingsReader {
public:
    explicit SettingsReader(std::string_view bytes) : reader_(bytes) {}

    FolderSettings read() {
        while (!atEnd()) {
            const std::string text = next();
            const std::vector<std::string> words = Words(text);
            // A line is a comment only when # is its very first character. "  # note" has words,
            // so its first word "#" is taken as a key and fails as no setting.
            if (words.empty() || text.front() == '#') {
                continue;
            }
            item(words);
        }
        requireItems();
        return settings_;
    }

private:
    bool atEnd() const { return reader_.AtEnd(); }

    std::string next() {
        ++line_;
        return reader_.ReadLine();
    }

    void once(const std::string& key) {
        // start-byte is filed under start-screen, so giving both fails as a repeat, with the
        // message naming the key on the later line.
        const std::string item = key == kStartByte ? std::string(kStartScreen) : key;
        if (seen_.count(item) != 0) {
            Fail(line_,
                 key + " stands a second time (first on line " + std::to_string(seen_[item]) + ")");
        }
        seen_[item] = line_;
    }

    void item(const std::vector<std::string>& words) {
        const std::string& key = words.front();
        // Runs before once(), so a repeated item with the wrong count of values fails on the
        // count.
        const auto arguments = [&](std::size_t count) {
            if (words.size() != count + 1) {
                Fail(line_, key + " takes " + std::to_string(count) +
                                (count == 1 ? " value" : " values") + ", not " +
                                std::to_string(words.size() - 1));
            }
        };
        if (key == kStartScreen) {
            arguments(1);
            once(key);
            settings_.startByte =
                EncodeStartScreen(NumberWord(line_, key, words[1], 1, region::kScreenCount));
        } else if (key == kStartByte) {
            arguments(1);
            once(key);
            settings_.startByte =
                static_cast<std::uint8_t>(NumberWord(line_, key, words[1], 0, 255));
        } else if (key == kEndScreen) {
            arguments(1);
            once(key);
            // "none" leaves endScreen empty, and requireItems then forbids end-screen-palettes.
            if (words[1] != kNone) {
                settings_.endScreen = NumberWord(line_, key, words[1], 1, region::kScreenCount);
            }
        } else if (key == kEndScreenPalettes) {
            arguments(2);
            once(key);
            for (std::size_t i = 0; i < settings_.endScreenPalettes.size(); ++i) {
                settings_.endScreenPalettes[i] =
                    static_cast<std::uint8_t>(NumberWord(line_, key, words[i + 1], 0, 255));
            }
        } else if (key == kEndingText) {
            arguments(0);
            once(key);
            settings_.endingText.clear();
            // The quoted lines are read raw with next(), so blank or #-led lines are not skipped
            // here, and the quoted lines must follow the key directly.
            for (int index = 0; index < kEndingTextLines; ++index) {
                if (atEnd()) {
                    Fail(line_ + 1, "the file ends before line " + std::to_string(index + 1) +
                                        " of the ending text");
                }
                const std::string text = next();
                settings_.endingText += EndingLine(line_, index, text);
            }
        } else {
            Fail(line_, QuotedText(key) + " is no setting (start-screen, start-byte, end-screen, " +
                            "end-screen-palettes, ending-text)");
        }
    }

    void requireItems() {
        const auto missing = [&](std::string_view key) {
            throw EditorError("line " + std::to_string(line_) + ": the file ends without " +
                              std::string(key));
        };
        for (const std::string_view key : {kStartScreen, kEndScreen, kEndingText}) {
            if (seen_.count(std::string(key)) == 0) {
                missing(key == kStartScreen ? "start-screen (or start-byte)" : key);
            }
        }
        const bool palettes = seen_.count(std::string(kEndScreenPalettes)) != 0;
        // Palettes are required with an end screen and rejected without one, the error pointing at
        // the palettes' own line. Because this runs after the last line, the two items may stand
        // in either order.
        if (settings_.endScreen && !palettes) {
            missing(kEndScreenPalettes);
        }
        if (!settings_.endScreen && palettes) {
            Fail(seen_[std::string(kEndScreenPalettes)],
                 "end-screen-palettes without an end screen (end-screen none)");
        }
    }

    TextLineReader reader_;
    int line_ = 0;
    std::map<std::string, int> seen_;
    FolderSettings settings_;
};

} // namespace

std::string WriteSettingsFile(const FolderSettings& settings) {
    std::string text = "# Game-wide settings; the syntax: dunmora-tool import-all --help\n";
    // A byte that decodes to a screen is written as start-screen and any other as start-byte,
    // which the reader stores as given.
    if (const auto screen = DecodeStartScreen(settings.startByte)) {
        text += std::string(kStartScreen) + " " + std::to_string(*screen) + "\n";
    } else {
        text += std::string(kStartByte) + " " + std::to_string(settings.startByte) + "\n";
    }
    if (settings.endScreen) {
        text += std::string(kEndScreen) + " " + std::to_string(*settings.endScreen) + "\n";
        text += std::string(kEndScreenPalettes) + " " +
                std::to_string(settings.endScreenPalettes[0]) + " " +
                std::to_string(settings.endScreenPalettes[1]) + "\n";
    } else {
        text += std::string(kEndScreen) + " " + std::string(kNone) + "\n";
    }
    text += std::string(kEndingText) + "\n";
    for (int index = 0; index < kEndingTextLines; ++index) {
        // endingText must hold the full ending: substr throws std::out_of_range when a line's
        // start lies past the end of the text.
        const auto from = static_cast<std::size_t>(index * kEndingTextLineLength);
        // Quotes inside the text are written as they are, since the reader takes only the first
        // and last characters of a line as delimiters.
        text += kQuote +
                EncodeUtf8(settings.endingText.substr(
                    from, static_cast<std::size_t>(EndingLineLength(index)))) +
                kQuote + "\n";
    }
    return text;
}

FolderSettings ReadSettingsFile(std::string_view bytes) {
    return SettingsReader(bytes).read();
}
