#include "EditorWindowTest.h"
#include "ui/InterfaceLanguage.h"

#include <QProcess>

namespace {

struct EditorRun {
    int status;
    QString out;
    QString err;
};

// The real editor, without a display or a platform to show a window on, unless one is named.
EditorRun RunEditor(const QStringList& arguments, const QString& platform = QString()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platform.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }
    QProcess editor;
    editor.setProcessEnvironment(environment);
    editor.start(QStringLiteral(DUNMORA_EDITOR_PATH), arguments);
    EXPECT_TRUE(editor.waitForFinished(-1));
    return {editor.exitCode(), QString::fromLocal8Bit(editor.readAllStandardOutput()),
            QString::fromLocal8Bit(editor.readAllStandardError())};
}

// The editor holds the languages it was built with; the test's own third one is not among them.
TEST(EditorCommandLine, HelpAndAWrongOptionAreAnsweredWithoutADisplay) {
    const EditorRun help = RunEditor({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    for (const char* named : {"--emulator COMMAND", "--language CODE", "DUNMORA_EMULATOR", "en, ru",
                              "F2", "F5", "F8", "F9", "Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y"}) {
        EXPECT_TRUE(help.out.contains(QLatin1String(named))) << named;
    }
    const EditorRun wrong = RunEditor({QStringLiteral("--language"), QStringLiteral("xx")});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("\"xx\"; there are: en, ru")))
        << wrong.err.toStdString();
    EXPECT_EQ(RunEditor({QStringLiteral("--emulator")}).status, 2);
    EXPECT_TRUE(help.out.contains(QLatin1String("Usage: dunmora-editor")))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QLatin1String("[IMAGE]")));
}

// Qt takes its own options with their values; what it leaves is the image, and only one.
TEST(EditorCommandLine, MoreThanOneImageIsAUsageError) {
    const EditorRun two = RunEditor({QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                     QStringLiteral("a.nes"), QStringLiteral("b.nes")},
                                    QStringLiteral("offscreen"));
    EXPECT_EQ(two.status, 2);
    EXPECT_TRUE(two.err.contains(QStringLiteral("one image at a time"))) << two.err.toStdString();
    EXPECT_TRUE(two.err.contains(QStringLiteral("a.nes"))) << two.err.toStdString();
}

class ThirdLanguageTest : public EditorWindowTest {};

// The test program holds one more translation file than the editor; nothing else tells it
// about the language.
TEST_F(ThirdLanguageTest, ALanguageIsOneMoreTranslationFile) {
    for (const auto& [code, caption] :
         {std::pair{"eo", "Konservi ekranon"}, std::pair{"en", "Save screen"}}) {
        const InterfaceLanguage language{QString::fromLatin1(code)};
        makeWindow(MainWindow::kEnglish);
        EXPECT_EQ(control<QAbstractButton>(QStringLiteral("Button5"))->text(),
                  QLatin1String(caption));
    }
}

} // namespace
