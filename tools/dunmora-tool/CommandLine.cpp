/*
 * Implements the per-command parser and the file and stream helpers shared by the tool's commands.
 * CommandLine wraps a QCommandLineParser: options and positionals are registered first, then parse
 * marks negative numbers so that Qt takes them as arguments, answers --help, removes the marks and
 * checks the positional count. ArgumentText keeps bytes that are not valid UTF-8 as the lone
 * surrogates U+DC80..U+DCFF, and LocalPath turns them back, so any path reaches the system as the
 * bytes given. File work runs through OnFile to put the path in front of a failure. An interrupted
 * journaled write to an image is finished before that image is read or edited.
 */
#include "CommandLine.h"

#include "batch/ImageFile.h"
#include "formats/ExchangeFile.h"
#include "journal/JournaledWrite.h"
#include "rom/FileErrorText.h"
#include "rom/QuotedText.h"
#include "rom/RegionMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

// A function-local static, so the pattern is compiled once, on its first use.
const QRegularExpression& NegativeNumber() {
    static const QRegularExpression pattern(QStringLiteral("^-[0-9]+$"));
    return pattern;
}

// Stands before a negative number while the parser runs, so that it is taken as an argument. A
// lone surrogate below the escaped bytes of ArgumentText: no argument can hold it.
constexpr QChar kNegativeMark(static_cast<char16_t>(0xDC00));

// ArgumentCount(1) gives "1 argument was" and ArgumentCount(3) gives "3 arguments were".
std::string ArgumentCount(qsizetype count) {
    return std::to_string(count) + (count == 1 ? " argument was" : " arguments were");
}

} // namespace

CommandLine::CommandLine(const QString& command, const QString& description) : command_(command) {
    parser_.setApplicationDescription(description);
    // With this mode "-pictures" is read as the long option --pictures rather than as a run of
    // single-letter options.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not the parser's own help option: that also offers --help-all, which would show Qt's
    // options, none of which a command takes.
    addOption({{QStringLiteral("h"), QStringLiteral("help")},
               QStringLiteral("Show this help and exit.")});
}

// positionalCount_ is the exact count that parse requires, and positionalNames_ spells out the
// expected arguments in its error message.
void CommandLine::addPositional(const QString& name, const QString& description) {
    parser_.addPositionalArgument(name, description);
    positionalNames_.append(name);
    ++positionalCount_;
}

void CommandLine::addOption(const QCommandLineOption& option) {
    parser_.addOption(option);
    // The last of the option's names, so an option declared as {"h", "help"} is listed as --help.
    optionNames_.append(QStringLiteral("--") + option.names().constLast());
    // Every name of an option that takes a value is recorded, so that markNegativeNumbers
    // recognises both the short and the long form before a value.
    if (!option.valueName().isEmpty()) {
        for (const QString& name : option.names()) {
            valueOptions_.append(name);
        }
    }
}

// "set-start img -1" means screen -1, not an option "1": a negative number where an argument
// can stand is marked as an argument, unless it is the value of the option before it.
QStringList CommandLine::markNegativeNumbers(const QStringList& arguments) const {
    // Trace for ["--offset", "-3", "-1"], where offset takes a value: "--offset" sets valueNext,
    // "-3" passes unmarked as its value and clears valueNext, and "-1" is marked as an argument.
    QStringList marked;
    bool valueNext = false;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && !valueNext && NegativeNumber().match(argument).hasMatch()) {
            marked.append(kNegativeMark + argument);
            continue;
        }
        // After "--" the parser treats every argument as positional, so from there on nothing is
        // marked and no option value is expected.
        optionsEnded |= argument == QLatin1String("--");
        QString name = argument;
        while (name.startsWith(QLatin1Char('-'))) {
            name.remove(0, 1);
        }
        // The !valueNext term means an argument consumed as a value never expects a value itself,
        // as in "--offset --offset". An "--name=value" argument carries its own value.
        valueNext = !valueNext && !optionsEnded && argument.startsWith(QLatin1Char('-')) &&
                    !argument.contains(QLatin1Char('=')) && valueOptions_.contains(name);
        marked.append(argument);
    }
    return marked;
}

bool CommandLine::parse(const QStringList& arguments) {
    // The parser skips the first argument as the program's name.
    if (!parser_.parse(QStringList{QString::fromLatin1(kToolName)} +
                       markNegativeNumbers(arguments))) {
        // A non-empty list means an option the command lacks, and the message lists the options it
        // does take. Any other failure, such as an option missing its value, keeps the parser's
        // own text.
        const QStringList unknown = parser_.unknownOptionNames();
        if (unknown.isEmpty()) {
            throw UsageError(parser_.errorText().toStdString());
        }
        throw UsageError(
            command_.toStdString() + " has no option --" + unknown.constFirst().toStdString() +
            " (its options: " + optionNames_.join(QStringLiteral(", ")).toStdString() + ")");
    }
    if (parser_.isSet(QStringLiteral("help"))) {
        // The parser names the program by the path it was started with.
        QString help = parser_.helpText();
        // Only the first "Usage: <word>" at the very start of the help text is replaced.
        help.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                     QStringLiteral("Usage: ") + QString::fromLatin1(kToolName) + QLatin1Char(' ') +
                         command_);
        PrintOut(help.toStdString() + "\nExit status: " + exitStatus_.toStdString() + "\n");
        // False tells the caller that help was shown and that the command should stop.
        return false;
    }
    positionals_.clear();
    for (const QString& argument : parser_.positionalArguments()) {
        // Only a marked argument starts with U+DC00, because ArgumentText's escapes start at
        // U+DC80, so removing one leading character restores "-1".
        positionals_.append(argument.startsWith(kNegativeMark) ? argument.mid(1) : argument);
    }
    // For example, an IMAGE N FILE command given two arguments fails with "expects IMAGE N FILE,
    // but 2 arguments were given".
    if (positionals_.size() != positionalCount_) {
        throw UsageError(command_.toStdString() + " expects " +
                         positionalNames_.join(QLatin1Char(' ')).toStdString() + ", but " +
                         ArgumentCount(positionals_.size()) + " given");
    }
    return true;
}

// Valid only after a successful parse and for an index below the number of addPositional calls.
QString CommandLine::positional(int index) const {
    return positionals_.at(index);
}

namespace {

// Digits with an optional minus, as settings.txt writes numbers: no plus, blank or other base.
bool PlainNumber(const QString& text) {
    // A lone "-" leaves nothing, so it is refused; "+5", " 5", "0x10" and "--5" fail the digit
    // test.
    const QStringView digits = text.startsWith(u'-') ? QStringView(text).mid(1) : text;
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(),
                                            [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

} // namespace

int NumberArgument(const QString& text, const QString& what, int low, int high) {
    bool ok = PlainNumber(text);
    // toInt clears ok when the value overflows int, so "99999999999" gets the range message
    // instead of wrapping.
    const int value = ok ? text.toInt(&ok) : 0;
    if (!ok || value < low || value > high) {
        throw UsageError(what.toStdString() + " must be a whole number from " +
                         std::to_string(low) + " to " + std::to_string(high) + ", not \"" +
                         text.toStdString() + "\"");
    }
    return value;
}

std::int32_t ScreenArgument(const QString& text, const QString& what) {
    bool ok = PlainNumber(text);
    const int value = ok ? text.toInt(&ok) : 0;
    // Screens are numbered from 1, so "0" and "-1" are refused along with values above
    // kScreenCount.
    if (!ok || value < 1 || value > region::kScreenCount) {
        throw UsageError(what.toStdString() + ": the screen must be a whole number from 1 to " +
                         std::to_string(region::kScreenCount) + ", not \"" + text.toStdString() +
                         "\"");
    }
    return value;
}

QString ScreenRangeText() {
    return QStringLiteral("1..%1").arg(region::kScreenCount);
}

// A byte that is no part of valid UTF-8 stands as the lone low surrogate U+DC00 + byte, which
// valid UTF-8 never yields, so every name comes back as the bytes it was given.
constexpr char16_t kEscapedByte = 0xDC00;

// The length of the valid UTF-8 sequence at the start of bytes, 0 for none.
std::size_t Utf8SequenceLength(std::string_view bytes) {
    // Reads each byte as unsigned, so the comparisons with 0x80 and above are made on 0..255.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    // The lead byte's high bits give the sequence length. Leads 0x80..0xC1 (a continuation byte,
    // or an overlong 2-byte form) and leads above 0xF4 are refused on the next line, as is a
    // sequence cut off by the end of the string.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || bytes.size() < length) {
        return 0;
    }
    for (std::size_t at = 1; at < length; ++at) {
        if ((byte(at) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
    const unsigned char second = byte(1);
    // For example, E0 80 80 is an overlong form, ED A0 80 encodes the surrogate U+D800, and F4 90
    // 80 80 lies past U+10FFFF; each of these gives 0.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

// Converts one sequence at a time. For the bytes "a\xFFb" this yields "a", U+DCFF, "b", because
// 0xFF can never start a valid sequence.
QString ArgumentText(const char* bytes) {
    QString text;
    for (std::string_view rest(bytes); !rest.empty();) {
        const std::size_t length = Utf8SequenceLength(rest);
        if (length == 0) {
            text +=
                QChar(static_cast<char16_t>(kEscapedByte + static_cast<unsigned char>(rest[0])));
            rest.remove_prefix(1);
        } else {
            text += QString::fromUtf8(rest.data(), static_cast<qsizetype>(length));
            rest.remove_prefix(length);
        }
    }
    return text;
}

std::string LocalPath(const QString& path) {
    std::string bytes;
    for (qsizetype at = 0; at < path.size(); ++at) {
        const char16_t unit = path[at].unicode();
        // U+DC80..U+DCFF is exactly the range ArgumentText's escapes can produce, since bytes
        // below 0x80 are always valid. A unit straight after a high surrogate is the second half
        // of a pair, not an escaped byte.
        const bool escaped = unit >= kEscapedByte + 0x80 && unit <= kEscapedByte + 0xFF &&
                             (at == 0 || !path[at - 1].isHighSurrogate());
        if (escaped) {
            bytes += static_cast<char>(unit - kEscapedByte);
            continue;
        }
        // A surrogate pair is converted as a whole, so toUtf8 gets the full code point; a high
        // surrogate at the very end is taken alone.
        const qsizetype length = path[at].isHighSurrogate() && at + 1 < path.size() ? 2 : 1;
        bytes += path.mid(at, length).toUtf8().toStdString();
        at += length - 1;
    }
    return bytes;
}

std::string ShownPath(const QString& path) {
    return EscapedText(LocalPath(path));
}

namespace {

// The window shows "I/O error 40" as the platform it follows did; a script's user is better
// served by the system's own words beside the number.
std::string WithSystemWords(const std::string& reason) {
    // "I/O error 13" becomes "I/O error 13 (" followed by std::strerror's text for 13 and ")". Any
    // other reason is returned unchanged.
    static const QRegularExpression number(QStringLiteral("^I/O error (\\d+)$"));
    const QRegularExpressionMatch match = number.match(QString::fromStdString(reason));
    if (!match.hasMatch()) {
        return reason;
    }
    return reason + " (" + std::strerror(match.captured(1).toInt()) + ")";
}

} // namespace

std::string FileFailure(const QString& path, const std::string& reason) {
    std::error_code error;
    // The error_code overload does not throw: a missing or unreadable path gives false, and the
    // reason passed in is then used.
    if (std::filesystem::is_directory(LocalPath(path), error)) {
        return ShownPath(path) + ": is a folder, not a file";
    }
    return ShownPath(path) + ": " + WithSystemWords(reason);
}

std::vector<std::uint8_t> ReadInputFile(const QString& path) {
    return OnFile(path, [&] { return ReadImageFile(LocalPath(path)); });
}

void FinishImageWrite(const QString& path) {
    // An empty result means no interrupted write was pending; otherwise the finished entry is
    // reported on standard error and the read goes ahead.
    const std::optional<JournalEntry> finished =
        OnFile(path, [&] { return FinishInterruptedWrite(LocalPath(path)); });
    if (finished) {
        PrintError(std::string(kToolName) + ": " + ShownPath(path) + ": " +
                   FinishedWriteText(*finished) + "\n");
    }
}

std::vector<std::uint8_t> ReadImageInput(const QString& path) {
    // The journal is finished first so that the read sees the completed file and not one half
    // written.
    FinishImageWrite(path);
    return ReadInputFile(path);
}

std::vector<std::uint8_t> ReadImageToEdit(const QString& path) {
    FinishImageWrite(path);
    return OnFile(path, [&] { return ReadRegularImageFile(LocalPath(path)); });
}

void EditImage(const QString& path, const std::string& description,
               const std::function<void(RomImage&)>& edit) {
    FinishImageWrite(path);
    // The tool name and description go with the edit to EditImageFile, and any failure comes back
    // with the path in front.
    OnFile(path, [&] { EditImageFile(LocalPath(path), {kToolName, description}, edit); });
}

namespace {

// Compared as whole text, so a file literally named "-" has to be given as "./-".
const QString kStandardStream = QStringLiteral("-");

} // namespace

std::string ReadImportFile(const QString& path) {
    if (path == kStandardStream) {
        // Failures are named "standard input", because there is no path to show.
        return OnFile(QStringLiteral("standard input"), [] { return ReadExchangeStandardInput(); });
    }
    return OnFile(path, [&] { return ReadExchangeStream(LocalPath(path)); });
}

void WriteOutput(const QString& path, const std::function<void(OutputFile&)>& produce) {
    if (path == kStandardStream) {
        // produce fills the output and commit runs only after it returns, so an exception thrown
        // by produce skips the commit.
        OnFile(QStringLiteral("standard output"), [&] {
            OutputFile output = OutputFile::StandardOutput();
            produce(output);
            output.commit();
        });
        return;
    }
    OnFile(path, [&] {
        OutputFile output(LocalPath(path));
        produce(output);
        output.commit();
    });
}

void WriteOutputFile(const QString& path, const std::string& bytes) {
    WriteOutput(path, [&](OutputFile& output) { output.write(bytes); });
}

void WriteOutputFile(const QString& path, const std::vector<std::uint8_t>& bytes) {
    // Copies the bytes into a std::string of the same length, byte for byte.
    WriteOutputFile(path, std::string(bytes.begin(), bytes.end()));
}

void PrintOut(const std::string& text) {
    // Flushed on every call, so a write error is caught here, while errno still belongs to that
    // failure.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        throw EditorError("standard output: " + FileErrorText(errno));
    }
}

int CloseStandardOutput(int status) {
    // Closing can report a failure that buffered writes held back. A zero status becomes 1 and a
    // nonzero one is kept, so a usage error's 2 stays 2.
    if (std::fclose(stdout) != 0) {
        PrintError(std::string(kToolName) + ": standard output: " + FileErrorText(errno) + "\n");
        return status == 0 ? 1 : status;
    }
    return status;
}

void PrintError(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

QCommandLineOption PicturesOption() {
    // Giving a value name makes this a value option, so addOption records "pictures" and
    // "--pictures -1" takes -1 as the folder.
    return QCommandLineOption(
        QStringLiteral("pictures"),
        QStringLiteral("Folder that holds graph/, items/ and enemyes/ (default: the current "
                       "directory)."),
        QStringLiteral("DIR"));
}

QString PicturesFolder(const CommandLine& line) {
    if (!line.isSet(QStringLiteral("pictures"))) {
        return QDir::currentPath();
    }
    // A mistyped folder would pass every tile unchecked, or paint only placeholders, on every run.
    const QString folder = line.value(QStringLiteral("pictures"));
    // QFileInfo::isDir is false both for a missing path and for a plain file.
    if (!QFileInfo(folder).isDir()) {
        throw UsageError("--pictures: no folder \"" + folder.toStdString() + "\"");
    }
    return folder;
}

void PrintWrittenReport(const std::string& text) {
    try {
        PrintOut(text);
    } catch (const EditorError& error) {
        // Only EditorError is rewrapped; any other exception passes through unchanged.
        throw EditorError(std::string("the image was written, but its report was not: ") +
                          error.what());
    }
}
