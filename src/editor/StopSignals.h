// A logout or a closed terminal sends SIGTERM or SIGHUP, and Ctrl+C in the terminal SIGINT.
// Left to their default action they would end the editor at once, leaving a test-play emulator
// running and its copy behind; watched, they reach the event loop as a Qt signal, and the editor
// ends as if its window were closed.
#pragma once

#include <QObject>
#include <csignal>
#include <memory>

class QSocketNotifier;

class StopSignals : public QObject {
    Q_OBJECT

public:
    // One watcher at a time: the handlers write into a pipe of the process.
    StopSignals();
    // Gives the signals their previous handling back.
    ~StopSignals() override;
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

signals:
    void stopRequested(int signal);

private:
    void drain();

    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3]{};
};
