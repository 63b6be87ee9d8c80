// What every command of the tool shares: its own parser with --help, the two kinds of failure
// (a usage error exits with 2, a failed operation with 1) and reading the files it names.
#pragma once

#include "journal/JournalEntry.h"
#include "rom/EditorError.h"
#include "rom/WholeFile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

inline constexpr const char* kToolName = "dunmora-tool";

class RomImage;

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

// What most commands' exit statuses mean; the help of each command ends with its own.
inline constexpr const char* kUsualExitStatus =
    "0 success, 1 a failed operation (a file that cannot be read or written, or an image, file "
    "or value refused), 2 a usage error.";

// A command's parser: positional arguments are required and counted exactly.
class CommandLine {
public:
    CommandLine(const QString& command, const QString& description);

    void addPositional(const QString& name, const QString& description);
    void addOption(const QCommandLineOption& option);
    // For a command whose statuses are not kUsualExitStatus.
    void setExitStatus(const QString& meaning) { exitStatus_ = meaning; }

    // False when --help was asked for and shown. Throws UsageError for anything the parser
    // or the count of positional arguments refuses.
    bool parse(const QStringList& arguments);

    QString positional(int index) const;
    bool isSet(const QString& name) const { return parser_.isSet(name); }
    QString value(const QString& name) const { return parser_.value(name); }

private:
    QStringList markNegativeNumbers(const QStringList& arguments) const;

    QString command_;
    QString exitStatus_ = QString::fromLatin1(kUsualExitStatus);
    QCommandLineParser parser_;
    // Each option by its long name, for the message about an option the command lacks.
    QStringList optionNames_;
    // Every name of the options that take a value.
    QStringList valueOptions_;
    int positionalCount_ = 0;
    QStringList positionalNames_;
    QStringList positionals_;
};

// A screen number 1..kScreenCount given as an argument; UsageError otherwise.
std::int32_t ScreenArgument(const QString& text, const QString& what);
// "1..128", as the help texts name the screens.
QString ScreenRangeText();
// A whole number within [low, high]; UsageError otherwise.
int NumberArgument(const QString& text, const QString& what, int low, int high);

// A command-line argument as the tool's text, and a path of that text back as the bytes the
// system was given: names that are not UTF-8, or that start with any character, stay as they are.
QString ArgumentText(const char* bytes);
std::string LocalPath(const QString& path);
// A path for a message: its bytes, with control characters escaped.
std::string ShownPath(const QString& path);
// The file's bytes; EditorError with the file's name in front of the reason.
std::vector<std::uint8_t> ReadInputFile(const QString& path);
// An image named on the command line: a write to it that was interrupted is finished from its
// journal first, and said so on standard error; then as ReadInputFile (or, for an image about to
// be edited in place, ReadRegularImageFile).
void FinishImageWrite(const QString& path);
std::vector<std::uint8_t> ReadImageInput(const QString& path);
std::vector<std::uint8_t> ReadImageToEdit(const QString& path);
// Changes the image in place through its journal, with the file's name in front of a failure.
void EditImage(const QString& path, const std::string& description,
               const std::function<void(RomImage&)>& edit);
// A file to import: "-" is standard input, and a pipe or device is read to its end.
std::string ReadImportFile(const QString& path);
// Hands produce the output to write its bytes into, then makes the output take its target's place
// (OutputFile): whole or not at all for a file, so a failing write leaves an existing file as it
// was. "-" is standard output. EditorError with the output's name in front of the reason.
void WriteOutput(const QString& path, const std::function<void(OutputFile&)>& produce);
void WriteOutputFile(const QString& path, const std::vector<std::uint8_t>& bytes);
void WriteOutputFile(const QString& path, const std::string& bytes);

// The file's name in front of the reason. A folder is named as such: the system's reason ("File
// access denied") would send the user looking at permissions.
std::string FileFailure(const QString& path, const std::string& reason);

// Runs an operation on one named file, putting the file's name in front of its failure.
template <typename Operation>
auto OnFile(const QString& path, Operation operation) -> decltype(operation()) {
    try {
        return operation();
    } catch (const EditorError& error) {
        throw EditorError(FileFailure(path, error.what()));
    }
}

// Standard output: EditorError when a write or the flush fails (a full disk, /dev/full), so that
// no report is cut short unnoticed. The program closes it last (CloseStandardOutput).
void PrintOut(const std::string& text);
void PrintError(const std::string& text);
// The report of a command that has written the image: when it cannot be printed, the failure
// says that the image was written, which status 1 alone would deny.
void PrintWrittenReport(const std::string& text);
// The exit status after standard output is closed: 1 with a message when the close fails.
int CloseStandardOutput(int status);

// Where the pictures are looked up: --pictures DIR, else the current directory, as the editor
// finds them relative to its start directory. UsageError when DIR is not a folder.
QCommandLineOption PicturesOption();
QString PicturesFolder(const CommandLine& line);
