/*
 * Runs the find command, which lists every screen where a given tile, item or enemy code is used
 * in a cartridge image. The kSought table drives both the options offered and the wording of the
 * results, so one row adds the option, its help line, its text line and its JSON key together.
 * RunFind takes exactly one of those options and reads the hex code. It hands the image, kind and
 * code to FindUses, then prints the matches as text lines or as a JSON array. It exits with 1 when
 * nothing matched, after the empty result has already been printed.
 */
#include "CommandLine.h"
#include "Commands.h"
#include "batch/FindUses.h"
#include "rom/HexText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// One row per kind of code that find can look for: the UseKind passed to FindUses, the option name
// without its dashes, and the word used in help and in the "no screen uses" message.
struct Sought {
    UseKind kind;
    const char* option;
    const char* what;
    const char* place; // the JSON key of the cell or slot; none for the item
};

// The row order sets the order the options are added to the help, and the order RunFind checks
// them in.
constexpr Sought kSought[] = {
    {UseKind::Tile, "tile", "tile", "cell"},
    {UseKind::Item, "item", "item", nullptr},
    {UseKind::Enemy, "enemy", "enemy", "slot"},
};

// A code as the map and T/P/I/E files write it: one or two hex digits.
std::uint8_t CodeArgument(const QString& text, const char* option) {
    // The pattern is built once, because it is static, and anchored at both ends, so "0x1F", "1FF"
    // and an empty string are all refused. One or two hex digits cannot go past 0xFF, so the cast
    // below never truncates: "a" gives 10 and "FF" gives 255.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{1,2}$"));
    if (!hex.match(text).hasMatch()) {
        throw UsageError(std::string("--") + option +
                         ": the code must be hex text of 0..FF, not \"" + text.toStdString() +
                         "\"");
    }
    return static_cast<std::uint8_t>(HexTextToInt(text.toStdString()));
}

// Builds one output line per use. For example, a tile use on screen 5 at place 17 gives "screen 5
// cell 17\n". For an item, use.place is not read, so the line is just "screen 5 item".
std::string UseText(const Sought& sought, const Use& use) {
    std::string text = "screen " + std::to_string(use.screen);
    if (sought.kind == UseKind::Tile) {
        text += " cell " + std::to_string(use.place);
    } else if (sought.kind == UseKind::Enemy) {
        text += " enemy " + std::to_string(use.place);
    } else {
        text += " item";
    }
    return text + "\n";
}

} // namespace

int RunFind(const QStringList& arguments) {
    CommandLine line(QStringLiteral("find"),
                     QStringLiteral("List every use of a tile (screen and cell 1..48), an item "
                                    "(screen) or an enemy (screen and enemy slot 1..4), in screen "
                                    "order. The record that holds the end-screen routine is "
                                    "skipped."));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    // Each row of kSought becomes an option with a value, for example --tile CODE with the help
    // text "Find the tile CODE (hex 0..FF).".
    for (const Sought& sought : kSought) {
        line.addOption({QString::fromLatin1(sought.option),
                        QStringLiteral("Find the %1 CODE (hex 0..FF).").arg(sought.what),
                        QStringLiteral("CODE")});
    }
    line.addOption({QStringLiteral("json"), QStringLiteral("Write JSON instead of text.")});
    line.setExitStatus(QStringLiteral("0 found, 1 not found or a failed operation, 2 a usage "
                                      "error."));
    // When parse returns false, the command ends with status 0 without reading the image.
    if (!line.parse(arguments)) {
        return 0;
    }
    // Every option is checked rather than stopping at the first one set, so that two options given
    // together are refused as a usage error instead of one being silently ignored.
    const Sought* chosen = nullptr;
    for (const Sought& sought : kSought) {
        if (line.isSet(QString::fromLatin1(sought.option))) {
            if (chosen != nullptr) {
                throw UsageError("find takes one of --tile, --item and --enemy");
            }
            chosen = &sought;
        }
    }
    if (chosen == nullptr) {
        throw UsageError("find needs one of --tile, --item and --enemy");
    }
    const QString codeText = line.value(QString::fromLatin1(chosen->option));
    const std::uint8_t code = CodeArgument(codeText, chosen->option);
    // The code is checked before the image is read, so a bad code is reported as a usage error
    // even when the image path is wrong too.
    const std::vector<Use> uses = FindUses(ReadImageInput(line.positional(0)), chosen->kind, code);
    if (line.isSet(QStringLiteral("json"))) {
        QJsonArray list;
        for (const Use& use : uses) {
            QJsonObject found{{QStringLiteral("screen"), use.screen}};
            // The item row has no place key, so an item match becomes {"screen": N} alone, while a
            // tile match also carries "cell" and an enemy match carries "slot".
            if (chosen->place != nullptr) {
                found.insert(QString::fromLatin1(chosen->place), use.place);
            }
            list.append(found);
        }
        PrintOut(QJsonDocument(list).toJson().toStdString());
    } else {
        std::string text;
        for (const Use& use : uses) {
            text += UseText(*chosen, use);
        }
        PrintOut(text);
    }
    // The empty result is still printed first, "[]" for JSON and nothing for text, so a caller
    // reading standard output always gets valid output. Status 1 and the message on standard error
    // are what signal that nothing was found.
    if (uses.empty()) {
        PrintError(std::string(kToolName) + " find: no screen uses " + chosen->what + " " +
                   IntToHexText(code) + "\n");
        return 1;
    }
    return 0;
}
