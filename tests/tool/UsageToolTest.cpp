/*
 * Runs the built tool with bad arguments, broken inputs and help requests, and checks exit codes,
 * messages and that nothing on disk changed. Each test makes its own temporary folder holding a
 * demo image, so runs share no files. Usage mistakes must exit with 2, point to --help and print
 * nothing on standard output, while failed operations exit with 1 and name the path. The last test
 * goes through a shell so that file names reach the tool as raw bytes.
 */
#include "DemoImage.h"
#include "TempImage.h"
#include "ToolProcess.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(ToolUsage, UsageErrorsExitWithTwoAndChangeNothing) {
    TempFolder folder;
    const QString image = Arg(folder.file("Dunmora.nes"));
    demo::WriteDemoImage(image.toStdString());
    const QString out = Arg(folder.file("out.png"));
    const QString nowhere = Arg(folder.file("nonexistent"));
    // Every case is a usage error: a missing or unknown command, a wrong argument count, an
    // unknown option, a number that is not plain digits or lies outside 1 to 128, an ending text
    // of 117 characters, or a picture folder that is missing or is a file.
    const std::vector<QStringList> cases = {
        {},
        {"frobnicate"},
        {"info"},
        {"info", image, "extra"},
        {"info", image, "--screen", "0"},
        {"info", image, "--no-such-option"},
        {"export-map", image, "129", Arg(folder.file("s.map"))},
        {"set-start", image, "abc"},
        // Numbers are plain digits, as in settings.txt.
        {"set-start", image, "+3"},
        {"set-start", image, " 3"},
        {"set-start", image, "0x3"},
        {"info", image, "--screen", "5 "},
        {"set-end", image, "0"},
        {"set-ending", image, QString(117, QLatin1Char('A'))},
        {"render", image, "5", out, "--scale", "0"},
        {"ips"},
        {"ips", "merge"},
        {"ips", "apply", image},
        {"bps", "merge"},
        {"bps", "create", image, image},
        {"validate"},
        {"play", image, "--screen", "129", "--emulator", "true"},
        // A folder that is not there would only give placeholders or unchecked tiles.
        {"render", image, "5", out, "--pictures", nowhere},
        {"render-world", image, out, "--pictures", nowhere},
        {"info", image, "--pictures", nowhere},
        {"validate", image, "--pictures", nowhere},
        {"render", image, "5", out, "--pictures", image},
    };
    for (const QStringList& arguments : cases) {
        const auto result = RunTool(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
    // Checked once after all cases: no case may have rewritten the image or made an output file,
    // so the image bytes must still equal a freshly made demo image.
    EXPECT_EQ(ReadFileBytes(folder.file("Dunmora.nes")), demo::MakeDemoImage());
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.png")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("s.map")));
}

TEST(ToolUsage, MessagesSayWhatIsWrongAndHowToMendIt) {
    TempFolder folder;
    const QString image = Arg(folder.file("Dunmora.nes"));
    demo::WriteDemoImage(image.toStdString());
    const QString edited = Arg(folder.file("edited.nes"));
    auto bytes = demo::MakeDemoImage();
    // Flipping the low bit of one byte gives a second image that differs in a single place, enough
    // for ips create and bps create to make real patch files for the cases below.
    bytes[100] ^= 1;
    WriteFileBytes(folder.file("edited.nes"), bytes);
    const QString ips = Arg(folder.file("edit.ips"));
    const QString bps = Arg(folder.file("edit.bps"));
    // ASSERT rather than EXPECT, since the patch-order cases below need these patch files to
    // exist.
    ASSERT_EQ(RunTool({"ips", "create", image, edited, ips}).exitCode, 0);
    ASSERT_EQ(RunTool({"bps", "create", image, edited, bps}).exitCode, 0);
    const QString out = Arg(folder.file("out.nes"));
    const QString aFolder = Arg(folder.path());
    // Two links that lead to each other: an error the platform's short list has no word for.
    std::filesystem::create_symlink(folder.file("loop-b"), folder.file("loop-a"));
    std::filesystem::create_symlink(folder.file("loop-a"), folder.file("loop-b"));
    const QString loop = Arg(folder.file("loop-a"));

    struct Case {
        QStringList arguments;
        int exitCode;
        std::string message;
    };
    // Each case gives an exit code and a piece of standard error. find matches a substring, so the
    // export-all and bps cases check their message from the middle and leave out the path prefix.
    // Folder and link trouble on the image exits 1, while a folder put where import-all or
    // export-all wants the image counts as a usage error and exits 2.
    const Case cases[] = {
        {{"set-start", image, "-1"},
         2,
         "N: the screen must be a whole number from 1 to 128, not \"-1\""},
        {{"export-map", image, "-5", out}, 2, "the screen must be a whole number from 1 to 128"},
        {{"play", image, "--screen", "-3", "--emulator", "true"},
         2,
         "--screen: the screen must be a whole number from 1 to 128, not \"-3\""},
        {{"export-map", image, "5", out, "--pictures", aFolder},
         2,
         "export-map has no option --pictures (its options: --help)"},
        {{"info", image, "--help-all"}, 2, "info has no option --help-all"},
        {{"set-start", image}, 2, "set-start expects IMAGE N, but 1 argument was given"},
        {{"info", image, image}, 2, "info expects IMAGE, but 2 arguments were given"},
        {{"info", aFolder}, 1, aFolder.toStdString() + ": is a folder, not a file"},
        {{"info", loop},
         1,
         loop.toStdString() + ": I/O error 40 (Too many levels of symbolic links)"},
        {{"set-start", aFolder, "5"}, 1, aFolder.toStdString() + ": is a folder, not a file"},
        {{"import-all", image, aFolder},
         2,
         aFolder.toStdString() +
             ": is a folder where the image should stand; import-all takes DIR IMAGE, the "
             "folder first"},
        {{"export-all", aFolder, image},
         2,
         ": is a folder where the image should stand; export-all takes IMAGE DIR, the image "
         "first"},
        {{"ips", "apply", ips, image, out},
         1,
         ips.toStdString() +
             ", given as IMAGE, begins as an IPS patch does: the order is dunmora-tool ips "
             "apply IMAGE PATCH OUT"},
        {{"bps", "apply", bps, image, out},
         1,
         ", given as IMAGE, begins as a BPS patch does: the order is dunmora-tool bps apply "
         "IMAGE PATCH OUT"},
    };
    for (const Case& c : cases) {
        const auto result = RunTool(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // Neither refused patch application may leave out.nes behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.nes")));
    EXPECT_EQ(ReadFileBytes(folder.file("Dunmora.nes")), demo::MakeDemoImage());
}

TEST(ToolUsage, EveryCommandHasHelp) {
    const auto tool = RunTool({"--help"});
    EXPECT_EQ(tool.exitCode, 0);
    for (const char* command :
         {"info", "diff", "export-map", "import-map", "export-tpie", "import-tpie", "set-start",
          "set-end", "set-ending", "render", "render-world", "ips", "bps", "validate", "play"}) {
        // The top-level help lists each command indented by two spaces and followed by a space, so
        // a command name that only appears inside a longer word does not match.
        EXPECT_NE(tool.out.find(std::string("  ") + command + " "), std::string::npos) << command;
        const auto help = RunTool({command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_NE(help.out.find(std::string("Usage: dunmora-tool ") + command), std::string::npos)
            << help.out;
        // A command's own help must not offer --help-all, which info rejects as an unknown option
        // in the test above.
        EXPECT_EQ(help.out.find("--help-all"), std::string::npos) << help.out;
        EXPECT_NE(help.out.find("\nExit status: "), std::string::npos) << help.out;
    }
    // The ips and bps actions carry their own help, each with the same exit status wording.
    for (const char* command : {"ips", "bps"}) {
        for (const char* action : {"create", "apply"}) {
            const auto help = RunTool({command, action, "--help"});
            EXPECT_EQ(help.exitCode, 0);
            EXPECT_NE(help.out.find("\nExit status: 0 success, 1 a failed operation"),
                      std::string::npos)
                << help.out;
        }
    }
    EXPECT_NE(RunTool({"diff", "--help"}).out.find("0 the same, 1 different, 2 trouble"),
              std::string::npos);
    EXPECT_NE(RunTool({"validate", "--help"}).out.find("0 nothing found, 1 findings"),
              std::string::npos);
    EXPECT_NE(RunTool({"play", "--help"}).out.find("Exit status: the emulator's"),
              std::string::npos);
    const auto version = RunTool({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // rfind from position 0 checks that the output starts with the tool name and a space.
    EXPECT_EQ(version.out.rfind("dunmora-tool ", 0), 0u);
}

// File names are bytes: the tool is handed names that are no UTF-8, or that begin with a
// character of the private use area, by a shell, and writes and reads exactly those names.
TEST(ToolUsage, FileNamesAreTheirBytes) {
    TempFolder folder;
    demo::WriteDemoImage(folder.file("demo.nes").string());
    demo::WriteDemoImage(folder.file("img_\xe9.nes").string());
    demo::WriteDemoImage(folder
                             .file("\xee\x80\x80"
                                   "a.nes")
                             .string());
    // Runs a command line through /bin/sh in the temporary folder, with the tool path passed as
    // $1, so the names made by printf reach the tool as the shell's bytes and not as text
    // converted by Qt.
    const auto run = [&](const QString& command) {
        QProcess shell;
        shell.setWorkingDirectory(Arg(folder.path()));
        shell.start("/bin/sh", {"-c", command, "sh", DUNMORA_TOOL_PATH});
        shell.waitForFinished(-1);
        return shell.exitCode();
    };
    // printf's octal escapes give the same bytes as the hex escapes checked next, and export-all
    // must create a folder whose name is exactly those bytes.
    EXPECT_EQ(run(R"sh("$1" export-all demo.nes "$(printf 'hack_\377\376')")sh"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("hack_\xff\xfe")));
    EXPECT_EQ(run(R"sh("$1" info "$(printf 'img_\351.nes')" > /dev/null)sh"), 0);
    // set-start 12 on both the oddly named copy and demo.nes must leave the two byte-equal, which
    // shows the edit reached the file with the given name.
    EXPECT_EQ(run(R"sh("$1" set-start "$(printf '\356\200\200a.nes')" 12)sh"), 0);
    EXPECT_EQ(run(R"sh("$1" set-start demo.nes 12)sh"), 0);
    EXPECT_EQ(ReadFileBytes(folder.file("\xee\x80\x80"
                                        "a.nes")),
              ReadFileBytes(folder.file("demo.nes")));
    // No file named without the leading bytes may appear, as one would if the name were cut short.
    EXPECT_FALSE(std::filesystem::exists(folder.file("a.nes")));
}

} // namespace
