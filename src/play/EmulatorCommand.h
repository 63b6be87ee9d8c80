// Which emulator a game is played in, and its command line. The editor and the tool follow one
// rule: the command given as an option, else the one in DUNMORA_EMULATOR; %f stands for the
// image's path, which is otherwise added last; a program or argument holding spaces is put in
// double quotes.
#pragma once

#include <QStringList>
#include <optional>

inline constexpr char kEmulatorVariable[] = "DUNMORA_EMULATOR";

// How long an emulator told to stop may take before it is killed.
inline constexpr int kStopGraceMilliseconds = 2000;

// The option's command when given (also when it is empty), else the variable's, split into the
// program and its arguments; empty when neither names one.
QStringList ConfiguredEmulator(const std::optional<QString>& option);

// The NES emulators the distribution packages whose command takes an image as its only argument,
// in the order they are looked for.
QStringList KnownEmulators();

// The first of KnownEmulators found on PATH, as a command of its own path; empty when none is.
QStringList EmulatorOnPath();

// The emulator F5 and `dunmora-tool play` run: the configured one, else, when neither the
// option nor the variable names one, the first known emulator on PATH; empty when there is none.
QStringList ChosenEmulator(const std::optional<QString>& option);

// The program and its arguments, with the image's path in place of every %f, or after the last
// argument when there is none.
QStringList WithImage(QStringList command, const QString& image);
