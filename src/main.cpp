// Starts the editor: one window, in the Russian interface unless --language chooses another,
// with the image named on the command line open.
#include "editor/EditorOptions.h"
#include "editor/MainWindow.h"
#include "editor/StopSignals.h"
#include "editor/TestPlay.h"
#include "ui/InterfaceLanguage.h"
#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <cstdio>

namespace {

int UsageError(const QString& error) {
    std::fprintf(stderr, "dunmora-editor: %s\nTry 'dunmora-editor --help'.\n",
                 error.toLocal8Bit().constData());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    EditorOptions options = ParseEditorOptions(argc, argv);
    if (options.help) {
        std::fputs(EditorHelpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!options.error.isEmpty()) {
        return UsageError(options.error);
    }
    int qtArgc = static_cast<int>(options.remaining.size()) - 1;
    QApplication application(qtArgc, options.remaining.data());
    QString imageError;
    const std::optional<std::string> image =
        ImageArgument(qtArgc, options.remaining.data(), imageError);
    if (!imageError.isEmpty()) {
        return UsageError(imageError);
    }
    QApplication::setApplicationName(QStringLiteral("DunmoraEditor"));
    // Watched from the start, since start-up may already wait in a message box. The window then
    // goes as it goes when closed: a running game is ended and its copy removed.
    const StopSignals stop;
    bool stopped = false;
    QObject::connect(&stop, &StopSignals::stopRequested, &application, [&stopped] {
        stopped = true;
        // Unlike quit(), also ends the loop of a message box before the main loop runs.
        QApplication::exit(0);
    });
    QtUserDialogs dialogs;
    // Installed here for any language, so the window installs none of its own.
    const InterfaceLanguage language(options.language);
    MainWindow window(dialogs, MainWindow::kEnglish);
    window.testPlay().setEmulatorOption(options.emulator);
    window.show();
    if (image) {
        window.openImage(*image);
    }
    // A signal that came while start-up waited in a message box ended that box; the main loop
    // would start afresh without knowing.
    return stopped ? 0 : QApplication::exec();
}
