// Test-play (F5): the shown screen, as Save screen would write it, played in an emulator on a
// temporary copy of the image that starts on that screen. The image itself is never written; the
// copy is removed when the emulator exits, and the window stays usable while the game runs.
#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class PlayCopy;
class QProcess;
struct PanelContext;

class TestPlay : public QObject {
    Q_OBJECT

public:
    explicit TestPlay(PanelContext& context);
    // Closing the editor ends a running game, so that neither the emulator nor the copy
    // outlives it.
    ~TestPlay() override;

    // The editor's --emulator option; without it DUNMORA_EMULATOR, then the first known
    // emulator on PATH.
    void setEmulatorOption(std::optional<QString> command) { option_ = std::move(command); }

    // Refuses as Save screen refuses, with its messages; ends a game still running first.
    void Play();
    // The running emulator's process id; 0 when no game runs.
    qint64 processId() const;

signals:
    // The emulator exited, or was killed, and the copy is gone.
    void gameEnded();

private:
    QStringList emulator() const;
    void endGame();
    void gameFinished();

    PanelContext& context_;
    std::optional<QString> option_;
    std::unique_ptr<QProcess> emulator_;
    std::unique_ptr<PlayCopy> copy_;
};
