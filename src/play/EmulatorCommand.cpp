/*
 * Chooses the emulator's command line and puts the image's path into it. An explicit option wins,
 * then the environment variable, then the first known emulator found on PATH.
 */
#include "play/EmulatorCommand.h"

#include <QProcess>
#include <QStandardPaths>

QStringList ConfiguredEmulator(const std::optional<QString>& option) {
    // splitCommand splits on spaces and honours double quotes, so a quoted program path with
    // spaces stays one part.
    return QProcess::splitCommand(option ? *option : qEnvironmentVariable(kEmulatorVariable));
}

QStringList KnownEmulators() {
    return {QStringLiteral("mednafen"), QStringLiteral("fceux"), QStringLiteral("nestopia")};
}

QStringList EmulatorOnPath() {
    for (const QString& name : KnownEmulators()) {
        if (const QString program = QStandardPaths::findExecutable(name); !program.isEmpty()) {
            return {program};
        }
    }
    return {};
}

QStringList ChosenEmulator(const std::optional<QString>& option) {
    QStringList command = ConfiguredEmulator(option);
    // PATH is searched only when neither source was given: an empty option, or a variable that
    // splits into nothing, leaves the command empty.
    if (command.isEmpty() && !option && qEnvironmentVariableIsEmpty(kEmulatorVariable)) {
        command = EmulatorOnPath();
    }
    return command;
}

// Every %f in every part is replaced; the path is appended only when no part held one.
QStringList WithImage(QStringList command, const QString& image) {
    bool placed = false;
    for (QString& part : command) {
        if (part.contains(QLatin1String("%f"))) {
            part.replace(QLatin1String("%f"), image);
            placed = true;
        }
    }
    if (!placed) {
        command.append(image);
    }
    return command;
}
