// Starts the editor: one window, in the Russian interface unless --language chooses another.
#include "editor/EditorOptions.h"
#include "editor/MainWindow.h"
#include "editor/TestPlay.h"
#include "ui/InterfaceLanguage.h"
#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    EditorOptions options = ParseEditorOptions(argc, argv);
    if (options.help) {
        std::fputs(EditorHelpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "DunmoraEditor: %s\nTry 'DunmoraEditor --help'.\n",
                     options.error.toLocal8Bit().constData());
        return 2;
    }
    int qtArgc = static_cast<int>(options.remaining.size()) - 1;
    QApplication application(qtArgc, options.remaining.data());
    QApplication::setApplicationName(QStringLiteral("DunmoraEditor"));
    QtUserDialogs dialogs;
    // Installed here for any language, so the window installs none of its own.
    const InterfaceLanguage language(options.language);
    MainWindow window(dialogs, MainWindow::kEnglish);
    window.testPlay().setEmulatorOption(options.emulator);
    window.show();
    return QApplication::exec();
}
