/*
 * Three commands that save game-wide settings into an image: the start screen, the end screen and
 * the ending text. Each declares its positionals on a CommandLine, returns 0 at once when parse
 * reports false, checks its value, and only then makes the write inside EditImage under a label
 * naming the command.
 */
#include "CommandLine.h"
#include "Commands.h"
#include "batch/ImageFile.h"
#include "rom/GameText.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rules/GameSettings.h"

int RunSetStart(const QStringList& arguments) {
    CommandLine line(QStringLiteral("set-start"),
                     QStringLiteral("Save screen N as the screen the game starts on."));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addPositional(QStringLiteral("N"),
                       QStringLiteral("The start screen, %1.").arg(ScreenRangeText()));
    if (!line.parse(arguments)) {
        return 0;
    }
    // The write and the label both use this checked number, so screen 12 is labelled "set-start
    // 12".
    const std::int32_t screen = ScreenArgument(line.positional(1), QStringLiteral("N"));
    EditImage(line.positional(0), "set-start " + std::to_string(screen),
              [&](RomImage& image) { WriteStartScreen(image, screen); });
    return 0;
}

int RunSetEnd(const QStringList& arguments) {
    CommandLine line(
        QStringLiteral("set-end"),
        QStringLiteral("Save screen N as the end screen: the end-screen routine goes over its "
                       "record, the four calls point at it, and the previous end screen's record "
                       "is cleared when it still holds the routine."));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addPositional(QStringLiteral("N"),
                       QStringLiteral("The end screen, %1.").arg(ScreenRangeText()));
    if (!line.parse(arguments)) {
        return 0;
    }
    const std::int32_t screen = ScreenArgument(line.positional(1), QStringLiteral("N"));
    EditImage(line.positional(0), "set-end " + std::to_string(screen), [&](RomImage& image) {
        // The record the editor's first load would remember from the image's own pointer.
        WriteEndScreen(image, screen, PreviousEndScreenRecord(image, 0));
    });
    return 0;
}

int RunSetEnding(const QStringList& arguments) {
    CommandLine line(QStringLiteral("set-ending"),
                     QStringLiteral("Save the ending text: up to %1 characters, 32 to a line on "
                                    "the game's screen; positions after the text become spaces. "
                                    "Lower-case letters are stored as capitals.")
                         .arg(region::kEndingTextLength));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addPositional(QStringLiteral("TEXT"), QStringLiteral("The ending text."));
    if (!line.parse(arguments)) {
        return 0;
    }
    // Counted as UTF-32 code points, so a letter that UTF-8 stores in two bytes still counts once
    // against kEndingTextLength.
    const std::u32string text = line.positional(1).toStdU32String();
    // Too long is a usage error rather than a cut, so nothing is written.
    if (text.size() > static_cast<std::size_t>(region::kEndingTextLength)) {
        throw UsageError("the ending text has " + std::to_string(text.size()) +
                         " characters; the game shows at most " +
                         std::to_string(region::kEndingTextLength));
    }
    // Encoding and then decoding shows what the game would display; a character the table lacks
    // comes back different, which the loop below turns into a warning.
    const std::u32string shown = DecodeGameText(EncodeGameText(text, text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a to z are raised to capitals before comparing, since those are stored as capitals;
        // 'q' against a shown 'Q' gives no warning.
        const char32_t upper = text[i] >= U'a' && text[i] <= U'z' ? text[i] - U'a' + U'A' : text[i];
        if (shown[i] != upper) {
            PrintError(std::string(kToolName) + " set-ending: warning: character " +
                       std::to_string(i + 1) + " is not in the game's character table and is " +
                       "stored as a space\n");
        }
    }
    // The warnings do not stop the save, and WriteEndingText gets the text as typed, not the
    // decoded one.
    EditImage(line.positional(0), "set-ending",
              [&](RomImage& image) { WriteEndingText(image, text); });
    return 0;
}
