// The editor's command line, read before any window or display is needed, so that --help and a
// wrong option are answered on a machine without either. Whatever is not the editor's own goes
// on to Qt (-platform, -style, ...); what Qt leaves is the image to open.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

struct EditorOptions {
    bool help = false;
    // Set when the command line cannot be followed; the text says why.
    QString error;
    std::optional<QString> emulator;
    // Russian unless chosen, whatever the environment's locale says.
    QString language = QStringLiteral("ru");
    // The program's name and every argument left for Qt, in their order.
    std::vector<char*> remaining;
};

EditorOptions ParseEditorOptions(int argc, char** argv);

// The image named on the command line, from what Qt left of the arguments (Qt takes its own
// options with their values, so "-platform offscreen" names no image). The path is the
// argument's bytes, made absolute. Sets error when more than one image is named.
std::optional<std::string> ImageArgument(int argc, char** argv, QString& error);

// What --help prints: the options, the languages the program holds, and the keys and windows.
QString EditorHelpText();
