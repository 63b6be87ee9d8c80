#include "CommandLine.h"

#include "batch/ImageFile.h"
#include "exchange/ExchangeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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
    return NumberArgument(text, what, 1, 128);
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::vector<std::uint8_t> ReadInputFile(const QString& path) {
    return OnFile(path, [&] { return ReadImageFile(LocalPath(path)); });
}

void WriteOutputFile(const QString& path, const std::string& bytes) {
    OnFile(path, [&] { WriteExchangeFile(LocalPath(path), bytes); });
}

void WriteOutputFile(const QString& path, const std::vector<std::uint8_t>& bytes) {
    WriteOutputFile(path, std::string(bytes.begin(), bytes.end()));
}

void PrintOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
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
