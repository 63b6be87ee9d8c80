#include "CommandLine.h"

#include "batch/ImageFile.h"
#include "exchange/ExchangeFile.h"
#include "journal/JournaledWrite.h"
#include "rom/FileErrorText.h"
#include "rom/RegionMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>

namespace {

const QRegularExpression& NegativeNumber() {
    static const QRegularExpression pattern(QStringLiteral("^-[0-9]+$"));
    return pattern;
}

// Stands before a negative number while the parser runs, so that it is taken as an argument.
constexpr QChar kNegativeMark = u'\uE000';

std::string ArgumentCount(qsizetype count) {
    return std::to_string(count) + (count == 1 ? " argument was" : " arguments were");
}

} // namespace

CommandLine::CommandLine(const QString& command, const QString& description) : command_(command) {
    parser_.setApplicationDescription(description);
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not the parser's own help option: that also offers --help-all, which would show Qt's
    // options, none of which a command takes.
    addOption({{QStringLiteral("h"), QStringLiteral("help")},
               QStringLiteral("Show this help and exit.")});
}

void CommandLine::addPositional(const QString& name, const QString& description) {
    parser_.addPositionalArgument(name, description);
    positionalNames_.append(name);
    ++positionalCount_;
}

void CommandLine::addOption(const QCommandLineOption& option) {
    parser_.addOption(option);
    optionNames_.append(QStringLiteral("--") + option.names().constLast());
    if (!option.valueName().isEmpty()) {
        for (const QString& name : option.names()) {
            valueOptions_.append(name);
        }
    }
}

// "set-start img -1" means screen -1, not an option "1": a negative number where an argument
// can stand is marked as an argument, unless it is the value of the option before it.
QStringList CommandLine::markNegativeNumbers(const QStringList& arguments) const {
    QStringList marked;
    bool valueNext = false;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && !valueNext && NegativeNumber().match(argument).hasMatch()) {
            marked.append(kNegativeMark + argument);
            continue;
        }
        optionsEnded |= argument == QLatin1String("--");
        QString name = argument;
        while (name.startsWith(QLatin1Char('-'))) {
            name.remove(0, 1);
        }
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
        help.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                     QStringLiteral("Usage: ") + QString::fromLatin1(kToolName) + QLatin1Char(' ') +
                         command_);
        PrintOut(help.toStdString() + "\nExit status: " + exitStatus_.toStdString() + "\n");
        return false;
    }
    positionals_.clear();
    for (const QString& argument : parser_.positionalArguments()) {
        positionals_.append(argument.startsWith(kNegativeMark) ? argument.mid(1) : argument);
    }
    if (positionals_.size() != positionalCount_) {
        throw UsageError(command_.toStdString() + " expects " +
                         positionalNames_.join(QLatin1Char(' ')).toStdString() + ", but " +
                         ArgumentCount(positionals_.size()) + " given");
    }
    return true;
}

QString CommandLine::positional(int index) const {
    return positionals_.at(index);
}

int NumberArgument(const QString& text, const QString& what, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high) {
        throw UsageError(what.toStdString() + " must be a whole number from " +
                         std::to_string(low) + " to " + std::to_string(high) + ", not \"" +
                         text.toStdString() + "\"");
    }
    return value;
}

std::int32_t ScreenArgument(const QString& text, const QString& what) {
    bool ok = false;
    const int value = text.toInt(&ok);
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

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::string FileFailure(const QString& path, const std::string& reason) {
    if (QFileInfo(path).isDir()) {
        return path.toStdString() + ": is a folder, not a file";
    }
    return path.toStdString() + ": " + reason;
}

std::vector<std::uint8_t> ReadInputFile(const QString& path) {
    return OnFile(path, [&] { return ReadImageFile(LocalPath(path)); });
}

void FinishImageWrite(const QString& path) {
    const std::optional<JournalEntry> finished =
        OnFile(path, [&] { return FinishInterruptedWrite(LocalPath(path)); });
    if (finished) {
        PrintError(std::string(kToolName) + ": " + path.toStdString() + ": " +
                   FinishedWriteText(*finished) + "\n");
    }
}

std::vector<std::uint8_t> ReadImageInput(const QString& path) {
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
    OnFile(path, [&] { EditImageFile(LocalPath(path), {kToolName, description}, edit); });
}

namespace {

const QString kStandardStream = QStringLiteral("-");

} // namespace

std::string ReadImportFile(const QString& path) {
    if (path == kStandardStream) {
        return OnFile(QStringLiteral("standard input"), [] { return ReadExchangeStandardInput(); });
    }
    return OnFile(path, [&] { return ReadExchangeStream(LocalPath(path)); });
}

void WriteOutput(const QString& path, const std::function<void(OutputFile&)>& produce) {
    if (path == kStandardStream) {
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
    WriteOutputFile(path, std::string(bytes.begin(), bytes.end()));
}

void PrintOut(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        throw EditorError("standard output: " + FileErrorText(errno));
    }
}

int CloseStandardOutput(int status) {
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
    if (!QFileInfo(folder).isDir()) {
        throw UsageError("--pictures: no folder \"" + folder.toStdString() + "\"");
    }
    return folder;
}

void PrintWrittenReport(const std::string& text) {
    try {
        PrintOut(text);
    } catch (const EditorError& error) {
        throw EditorError(std::string("the image was written, but its report was not: ") +
                          error.what());
    }
}
