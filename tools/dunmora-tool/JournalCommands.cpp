/*
 * Backs the history and restore commands, which work on an image's journal of writes. history
 * finishes any pending image write, finds the journal's path and reads its entries, then prints
 * them either as one JSON object or as a text table whose rows add the entry's state when it is
 * not done. restore checks its ID argument, finishes pending writes, then calls RestoreImage to
 * bring the image back to before that entry, with --force passed on, and reports whether anything
 * was written. Each file step runs inside OnFile, given the image's path.
 */
#include "CommandLine.h"
#include "Commands.h"
#include "journal/ImageJournal.h"
#include "journal/JournalPlace.h"
#include "journal/JournaledWrite.h"
#include "rom/QuotedText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>

namespace {

// Pending breaks out to the shared return, so it gets "interrupted"; a value outside the three
// listed states gets the same word.
const char* StateWord(EntryState state) {
    switch (state) {
    case EntryState::Done:
        return "done";
    case EntryState::Void:
        return "not written";
    case EntryState::Pending:
        break;
    }
    return "interrupted";
}

// QString::fromStdString reads the bytes as UTF-8.
QString Text(const std::string& bytes) {
    return QString::fromStdString(bytes);
}

// Builds {"journal": path, "entries": [...]} with one object per entry, in the given order; id and
// byte count go out as 64-bit integers, and state is present for done entries too, unlike the text
// view.
QJsonObject HistoryJson(const std::string& journal, const std::vector<JournalEntry>& entries) {
    QJsonArray list;
    for (const JournalEntry& entry : entries) {
        list.append(QJsonObject{
            {QStringLiteral("id"), static_cast<qint64>(entry.id)},
            {QStringLiteral("time"), Text(EntryTimeIso(entry.time))},
            {QStringLiteral("program"), Text(entry.label.program)},
            {QStringLiteral("description"), Text(entry.label.description)},
            {QStringLiteral("bytes"), static_cast<qint64>(entry.bytesChanged())},
            {QStringLiteral("state"), QString::fromLatin1(StateWord(entry.state))},
        });
    }
    return {{QStringLiteral("journal"), Text(journal)}, {QStringLiteral("entries"), list}};
}

std::string HistoryText(const std::string& image, const std::string& journal,
                        const std::vector<JournalEntry>& entries) {
    // An empty journal gives a single line naming the image and the journal instead of a header
    // with no rows.
    if (entries.empty()) {
        return image + ": no writes in the journal " + journal + "\n";
    }
    std::string text = "   ID  TIME                     PROGRAM            BYTES  DESCRIPTION\n";
    for (const JournalEntry& entry : entries) {
        char row[160];
        // Columns line up with the header: id right-aligned in 5, time padded to 23, program to
        // 16, bytes right-aligned in 7; a program longer than 16 widens its row, and snprintf cuts
        // a row only at 160 bytes, while the description is appended afterwards and is never cut.
        std::snprintf(row, sizeof row, "%5lld  %-23s  %-16s %7lld  ",
                      static_cast<long long>(entry.id), EntryTimeText(entry.time).c_str(),
                      EscapedText(entry.label.program).c_str(),
                      static_cast<long long>(entry.bytesChanged()));
        text += row + EscapedText(entry.label.description);
        // Only entries that are not done get a suffix such as " (interrupted)" or " (not
        // written)".
        if (entry.state != EntryState::Done) {
            text += std::string(" (") + StateWord(entry.state) + ")";
        }
        text += '\n';
    }
    return text;
}

std::int64_t EntryArgument(const QString& text) {
    bool ok = false;
    const qlonglong id = text.toLongLong(&ok);
    // The text must be non-empty and hold only ASCII digits, so a sign or any other character is
    // refused even where toLongLong would take it.
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar ch) {
        return ch >= u'0' && ch <= u'9';
    });
    // "" and "12a" fail the digit check, "0" fails the lower bound, and a digit run too long for
    // qlonglong fails ok; each throws UsageError quoting the text.
    if (!ok || !digits || id < 1) {
        throw UsageError("ID: an entry of the journal is a whole number from 1, not \"" +
                         text.toStdString() + "\"");
    }
    return id;
}

} // namespace

int RunHistory(const QStringList& arguments) {
    CommandLine line(QStringLiteral("history"),
                     QStringLiteral("List the writes kept in the image's journal, oldest first: "
                                    "each entry's id, time, program, bytes changed and "
                                    "description. restore IMAGE ID brings the image back to "
                                    "before an entry."));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addOption({QStringLiteral("json"), QStringLiteral("Write JSON instead of text.")});
    // A parse that returns false ends the command with status 0 and nothing else done.
    if (!line.parse(arguments)) {
        return 0;
    }
    const QString image = line.positional(0);
    FinishImageWrite(image);
    const std::string path = LocalPath(image);
    // Both journal reads are wrapped in OnFile with the image's path, not the journal's.
    const std::string journal = OnFile(image, [&] { return JournalPathOf(path); });
    const std::vector<JournalEntry> entries =
        OnFile(image, [&] { return ImageJournal::ReadEntries(path); });
    if (line.isSet(QStringLiteral("json"))) {
        PrintOut(QJsonDocument(HistoryJson(journal, entries)).toJson().toStdString());
    } else {
        // The text view names the image through ShownPath; the JSON carries only the journal's
        // path.
        PrintOut(HistoryText(ShownPath(image), journal, entries));
    }
    return 0;
}

int RunRestore(const QStringList& arguments) {
    CommandLine line(QStringLiteral("restore"),
                     QStringLiteral("Bring the image back to how it was before entry ID of its "
                                    "journal (see history), undoing that write and every later "
                                    "one. The restore is a write of its own, which can be "
                                    "restored in turn."));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addPositional(QStringLiteral("ID"), QStringLiteral("The entry, as history lists it."));
    line.addOption({QStringLiteral("force"),
                    QStringLiteral("Restore even where the image no longer holds what the "
                                   "journal says was written there.")});
    line.setExitStatus(QStringLiteral("0 success, 1 a failed operation (no such entry, bytes "
                                      "changed since the entry without --force, a file that "
                                      "cannot be read or written), 2 a usage error."));
    if (!line.parse(arguments)) {
        return 0;
    }
    const QString image = line.positional(0);
    // The ID is checked before FinishImageWrite, so a malformed ID is a usage error that touches
    // no file.
    const std::int64_t id = EntryArgument(line.positional(1));
    FinishImageWrite(image);
    // RestoreImage returns whether it wrote; false means the image already matched, which the
    // report below turns into "nothing written".
    const bool changed = OnFile(image, [&] {
        return RestoreImage(LocalPath(image), id, line.isSet(QStringLiteral("force")), kToolName);
    });
    // For entry 4: "IMG: restored to how it was before entry 4\n" when changed, else "IMG: already
    // as it was before entry 4; nothing written\n".
    const std::string what =
        ShownPath(image) + ": " +
        (changed ? "restored to how it was before entry " : "already as it was before entry ") +
        std::to_string(id) + (changed ? "\n" : "; nothing written\n");
    PrintWrittenReport(what);
    return 0;
}
