#include "DemoImage.h"
#include "TempImage.h"
#include "ToolProcess.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolUsage, UsageErrorsExitWithTwoAndChangeNothing) {
    TempFolder folder;
    const QString image = Arg(folder.file("Dunmora.nes"));
    demo::WriteDemoImage(image.toStdString());
    const QString out = Arg(folder.file("out.png"));
    const QString nowhere = Arg(folder.file("nonexistent"));
    const std::vector<QStringList> cases = {
        {},
        {"frobnicate"},
        {"info"},
        {"info", image, "extra"},
        {"info", image, "--screen", "0"},
        {"info", image, "--no-such-option"},
        {"export-map", image, "129", Arg(folder.file("s.map"))},
        {"set-start", image, "abc"},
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
    EXPECT_EQ(ReadFileBytes(folder.file("Dunmora.nes")), demo::MakeDemoImage());
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.png")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("s.map")));
}

TEST(ToolUsage, EveryCommandHasHelp) {
    const auto tool = RunTool({"--help"});
    EXPECT_EQ(tool.exitCode, 0);
    for (const char* command :
         {"info", "diff", "export-map", "import-map", "export-tpie", "import-tpie", "set-start",
          "set-end", "set-ending", "render", "render-world", "ips", "bps", "validate", "play"}) {
        EXPECT_NE(tool.out.find(std::string("  ") + command + " "), std::string::npos) << command;
        const auto help = RunTool({command, "--help"});
        EXPECT_EQ(help.exitCode, 0) << command;
        EXPECT_NE(help.out.find(std::string("Usage: dunmora-tool ") + command), std::string::npos)
            << help.out;
    }
    EXPECT_EQ(RunTool({"ips", "apply", "--help"}).exitCode, 0);
    const auto version = RunTool({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("dunmora-tool ", 0), 0u);
}

} // namespace
