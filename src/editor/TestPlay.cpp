/*
 * Runs the shown screen in an external emulator. Play checks the document as Save screen does and
 * builds the clamped record. It copies the image file into a PlayCopy, writes the record and the
 * start screen into the copy only, and starts the emulator on the copy's path. At most one game
 * runs, held by emulator_ and copy_. endGame stops it with terminate and then kill. gameFinished
 * drops both when the process exits by itself.
 */
#include "editor/TestPlay.h"

#include "batch/ImageFile.h"
#include "document/ScreenEditor.h"
#include "play/EmulatorCommand.h"
#include "play/PlayCopy.h"
#include "rom/EditorError.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rom/ScreenRecord.h"
#include "rules/GameSettings.h"
#include "ui/PanelContext.h"
#include "ui/SaveRefusal.h"

#include <QFile>
#include <QProcess>

TestPlay::TestPlay(PanelContext& context) : context_(context) {}

TestPlay::~TestPlay() {
    endGame();
}

QStringList TestPlay::emulator() const {
    // An empty command means no option, variable or known emulator gave one; the message names all
    // three ways.
    const QStringList command = ChosenEmulator(option_);
    if (command.isEmpty()) {
        throw EditorError(
            tr("No emulator found. Name one with the editor's --emulator COMMAND "
               "option or the environment variable %1 (%f in the command stands "
               "for the image's path), or install one of: %2")
                .arg(QLatin1String(kEmulatorVariable), KnownEmulators().join(QStringLiteral(", ")))
                .toStdString());
    }
    return command;
}

void TestPlay::Play() {
    const ScreenDocument& document = context_.editor.document();
    RefuseUnlessSaveable(document);
    // What Save screen would write; the window keeps showing what was typed.
    ScreenDocument clamped = document;
    clamped.clampNumbersForSave();
    const ScreenRecord record = clamped.recordToSave();
    // The checks that can refuse or fail (saveable, emulator lookup, reading the image file) run
    // before endGame, so a failed attempt leaves a running game alone.
    const QStringList command = emulator();
    const std::vector<std::uint8_t> bytes = ReadImageFile(context_.image.path());

    endGame();
    auto copy = std::make_unique<PlayCopy>(QFile::decodeName(context_.image.path().c_str()));
    copy->write(bytes);
    const std::int32_t offset = document.recordOffset();
    copy->change([&](RomImage& image) {
        WriteScreenRecord(image, offset, record);
        // The copy starts on the written screen, whose number is recovered from the record offset.
        WriteStartScreen(image, region::ScreenOfRecordOffset(offset));
    });

    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    const QStringList arguments = WithImage(command, copy->path());
    process->start(arguments.first(), arguments.mid(1));
    // This waits with no time limit. On failure the process and copy are still locals and are
    // dropped as the exception leaves, so nothing is kept for a game that never started.
    if (!process->waitForStarted(-1)) {
        throw EditorError(tr("Could not start the emulator \"%1\": %2")
                              .arg(arguments.first(), process->errorString())
                              .toStdString());
    }
    // The finished signal is connected only after a successful start.
    connect(process.get(), &QProcess::finished, this, &TestPlay::gameFinished);
    emulator_ = std::move(process);
    copy_ = std::move(copy);
}

qint64 TestPlay::processId() const {
    return emulator_ ? emulator_->processId() : 0;
}

void TestPlay::endGame() {
    if (!emulator_) {
        return;
    }
    // Disconnecting first keeps finished from reaching gameFinished during the waits below, so
    // gameEnded is not emitted for a game ended here.
    emulator_->disconnect(this);
    emulator_->terminate();
    if (!emulator_->waitForFinished(kStopGraceMilliseconds)) {
        emulator_->kill();
        emulator_->waitForFinished(-1);
    }
    emulator_.reset();
    copy_.reset();
}

void TestPlay::gameFinished() {
    // The process object is still delivering its signal.
    emulator_.release()->deleteLater();
    // The copy goes once the process has exited, and before gameEnded, so receivers find it
    // removed.
    copy_.reset();
    emit gameEnded();
}
