#include "CommandLine.h"

#include "batch/ImageFile.h"
#include "exchange/ExchangeFile.h"
#include "rom/FileErrorText.h"
#include "rom/RegionMap.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>

CommandLine::CommandLine(const QString& command, const QString& description) : command_(command) {
    parser_.setApplicationDescription(description);
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addHelpOption();
}

void CommandLine::addPositional(const QString& name, const QString& description) {
    parser_.addPositionalArgument(name, description);
    positionalNames_.append(name);
    ++positionalCount_;
}

void CommandLine::addOption(const QCommandLineOption& option) {
    parser_.addOption(option);
}

bool CommandLine::parse(const QStringList& arguments) {
    // The parser skips the first argument as the program's name.
    if (!parser_.parse(QStringList{QString::fromLatin1(kToolName)} + arguments)) {
        throw UsageError(parser_.errorText().toStdString());
    }
    if (parser_.isSet(QStringLiteral("help"))) {
        // The parser names the program by the path it was started with.
        QString help = parser_.helpText();
        help.replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                     QStringLiteral("Usage: ") + QString::fromLatin1(kToolName) + QLatin1Char(' ') +
                         command_);
        PrintOut(help.toStdString());
        return false;
    }
    positionals_ = parser_.positionalArguments();
    if (positionals_.size() != positionalCount_) {
        throw UsageError(command_.toStdString() + " expects " +
                         positionalNames_.join(QLatin1Char(' ')).toStdString() + ", but " +
                         std::to_string(positionals_.size()) + " arguments were given");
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
    return NumberArgument(text, what, 1, region::kScreenCount);
}

QString ScreenRangeText() {
    return QStringLiteral("1..%1").arg(region::kScreenCount);
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::vector<std::uint8_t> ReadInputFile(const QString& path) {
    return OnFile(path, [&] { return ReadImageFile(LocalPath(path)); });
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
    return line.isSet(QStringLiteral("pictures")) ? line.value(QStringLiteral("pictures"))
                                                  : QDir::currentPath();
}
