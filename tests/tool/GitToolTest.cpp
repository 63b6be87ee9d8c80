// Two people's branches of one exported hack, merged by real git with the tool as its merge
// driver and diff converter.
#include "DemoImage.h"
#include "TempImage.h"
#include "ToolProcess.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A git run's exit status and its captured stdout and stderr.
struct GitRun {
    int status;
    std::string out;
    std::string err;
};

// Reads the file's raw bytes unchanged.
std::string FileText(const fs::path& path) {
    const auto bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Splits only at CRLF and drops any text after the last CRLF, so a lone LF stays inside its line.
std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Ends every line with CRLF, so CrLfLines followed by WriteCrLfLines gives a CRLF file back
// unchanged.
void WriteCrLfLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A repository holding the demo image exported into hack/, set up with git-setup and committed
// on main; git reads no configuration of the user's.
class GitTool : public ::testing::Test {
protected:
    // An empty global config plus GIT_CONFIG_NOSYSTEM keeps git from reading any user or system
    // config. A fixed author and committer let commits work without one.
    void SetUp() override {
        fs::create_directories(repo_);
        WriteFileBytes(folder_.file("empty.gitconfig"), {});
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert("GIT_CONFIG_GLOBAL", Arg(folder_.file("empty.gitconfig")));
        environment_.insert("GIT_CONFIG_NOSYSTEM", "1");
        for (const char* who : {"GIT_AUTHOR", "GIT_COMMITTER"}) {
            environment_.insert(QStringLiteral("%1_NAME").arg(who), "Tester");
            environment_.insert(QStringLiteral("%1_EMAIL").arg(who), "tester@example.invalid");
        }
        demo::WriteDemoImage(image_.string());
        // main is named outright, so the checkouts below do not depend on git's default branch
        // name.
        git({"init", "-q", "-b", "main"});
        ASSERT_EQ(RunTool({"export-all", Arg(image_), Arg(hack_)}).exitCode, 0);
        // git-setup gets environment_ as well, so its configuration goes into this repository and
        // not into a user's config.
        const ToolResult setup = RunTool({"git-setup", Arg(hack_)}, environment_);
        ASSERT_EQ(setup.exitCode, 0) << setup.err;
        commitAll("export");
    }

    // Runs git in repo_ with the test environment and waits with no time limit. Both output
    // streams are read after the process finishes.
    GitRun git(const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(environment_);
        process.setWorkingDirectory(Arg(repo_));
        process.start("git", arguments);
        // EXPECT and not ASSERT, so a run that does not finish still returns whatever it captured.
        EXPECT_TRUE(process.waitForFinished(-1));
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }
    void commitAll(const QString& message) {
        ASSERT_EQ(git({"add", "-A"}).status, 0);
        const GitRun commit = git({"commit", "-q", "-m", message});
        ASSERT_EQ(commit.status, 0) << commit.err;
    }
    // Line NUMBER (1-based) of a screen file, as a person's edit would change it.
    void setLine(const std::string& file, int number, const std::string& value) {
        setLineIn(hack_, file, number, value);
    }
    // at() throws if the file has fewer lines than number.
    static void setLineIn(const fs::path& folder, const std::string& file, int number,
                          const std::string& value) {
        auto lines = CrLfLines(FileText(folder / "screens" / file));
        lines.at(static_cast<std::size_t>(number - 1)) = value;
        WriteCrLfLines(folder / "screens" / file, lines);
    }
    std::string line(const std::string& file, int number) {
        return CrLfLines(FileText(hack_ / "screens" / file))
            .at(static_cast<std::size_t>(number - 1));
    }
    void replaceInSettings(const std::string& from, const std::string& to) {
        replaceInSettingsIn(hack_, from, to);
    }
    // Replaces only the first occurrence. A missing from-text fails the test and leaves the file
    // untouched.
    static void replaceInSettingsIn(const fs::path& folder, const std::string& from,
                                    const std::string& to) {
        std::string text = FileText(folder / "settings.txt");
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        WriteFileBytes(folder / "settings.txt",
                       std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // The demo image with the hack folder as it stands now imported.
    std::vector<std::uint8_t> imported(const fs::path& folder, const fs::path& over) {
        const ToolResult result = RunTool({"import-all", Arg(folder), Arg(over)});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return ReadFileBytes(over);
    }

    TempFolder folder_;
    fs::path repo_ = folder_.file("repo");
    fs::path hack_ = repo_ / "hack";
    fs::path image_ = folder_.file("Dunmora.nes");
    QProcessEnvironment environment_;
};

// Cells 8 and 9 (lines 10 and 11) of screen 5, enemy 1 and 2 positions (lines 5 and 6) and the
// start screen beside the end screen's palettes.
TEST_F(GitTool, NeighbouringCellsAndFieldsMergeAsBothEdits) {
    // Each side changes a line right next to one the other changes. Git's built-in text merge
    // treats adjacent changed lines as one conflict, so a clean result has to come from the tool's
    // merge driver.
    const auto theirEdits = [](const fs::path& folder) {
        setLineIn(folder, "005.map", 11, "2B");
        setLineIn(folder, "005.tpie", 6, "20");
        replaceInSettingsIn(folder, "end-screen-palettes 18 158", "end-screen-palettes 19 158");
    };
    const auto ourEdits = [](const fs::path& folder) {
        setLineIn(folder, "005.map", 10, "2A");
        setLineIn(folder, "005.tpie", 5, "10");
        replaceInSettingsIn(folder, "start-screen 7", "start-screen 12");
    };
    // The same edits applied by hand to a copy of the base, which gives the result a correct merge
    // must match.
    const fs::path both = folder_.file("both");
    fs::copy(hack_, both, fs::copy_options::recursive);
    theirEdits(both);
    ourEdits(both);

    ASSERT_EQ(git({"checkout", "-q", "-b", "theirs"}).status, 0);
    theirEdits(hack_);
    commitAll("theirs");
    ASSERT_EQ(git({"checkout", "-q", "main"}).status, 0);
    ourEdits(hack_);
    commitAll("ours");

    const GitRun merge = git({"merge", "-q", "--no-edit", "theirs"});
    // A status of 0 means the merge ended without conflicts.
    ASSERT_EQ(merge.status, 0) << merge.out << merge.err;
    EXPECT_EQ(line("005.map", 10), "2A");
    EXPECT_EQ(line("005.map", 11), "2B");

    const fs::path expected = folder_.file("expected.nes");
    const fs::path merged = folder_.file("merged.nes");
    demo::WriteDemoImage(expected.string());
    demo::WriteDemoImage(merged.string());
    // Both folders imported over fresh demo images must give the same bytes.
    EXPECT_EQ(imported(hack_, merged), imported(both, expected));
    // The merge must also have changed something compared with the original image.
    EXPECT_NE(ReadFileBytes(merged), ReadFileBytes(image_));
}

TEST_F(GitTool, TheSameCellChangedTwiceConflictsOnThatLineAlone) {
    ASSERT_EQ(git({"checkout", "-q", "-b", "theirs"}).status, 0);
    setLine("005.map", 10, "2B");
    setLine("005.map", 11, "2C");
    commitAll("theirs");
    ASSERT_EQ(git({"checkout", "-q", "main"}).status, 0);
    setLine("005.map", 10, "2A");
    commitAll("ours");

    const GitRun merge = git({"merge", "-q", "--no-edit", "theirs"});
    EXPECT_NE(merge.status, 0);
    EXPECT_NE(merge.err.find("line 10 (cell 8 (row 1, column 8))"), std::string::npos) << merge.err;
    const auto lines = CrLfLines(FileText(hack_ / "screens/005.map"));
    ASSERT_EQ(lines.size(), 50U);
    // The conflict fits on one line with ours, base and theirs values, so the file keeps its 50
    // lines.
    EXPECT_EQ(lines[9], "<<<<<<< ours: 2A ||||||| base: 14 ======= theirs: 2B >>>>>>>");
    EXPECT_EQ(lines[10], "2C");

    const ToolResult check = RunTool({"import-all", "--check", Arg(hack_), Arg(image_)});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.err.find("005.map"), std::string::npos) << check.err;
    EXPECT_NE(check.err.find("line 10"), std::string::npos) << check.err;
    // Exactly two lines of error output.
    EXPECT_EQ(std::count(check.err.begin(), check.err.end(), '\n'), 2) << check.err;
}

TEST_F(GitTool, DiffShowsTheGridAndPassesItsWhitespaceCheck) {
    setLine("005.map", 3, "2A");
    // The converted diff must pass git's whitespace check, so CRLF endings are not reported as
    // trailing whitespace.
    const GitRun check = git({"diff", "--check"});
    EXPECT_EQ(check.status, 0) << check.out;
    const GitRun diff = git({"diff"});
    EXPECT_NE(diff.out.find("-row 1:    14  14"), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("+row 1:    2A  14"), std::string::npos) << diff.out;

    setLine("005.tpie", 5, "10");
    EXPECT_NE(git({"diff"}).out.find("+enemy 1 position: 10"), std::string::npos);
}

TEST_F(GitTool, SetUpIsIdempotentAndNeedsAWorkTree) {
    // A second git-setup succeeds and says it was already set up.
    const ToolResult again = RunTool({"git-setup", Arg(hack_)}, environment_);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_NE(again.out.find("already set up"), std::string::npos) << again.out;
    // The attributes line appears once, so a second setup adds no duplicate.
    EXPECT_EQ(FileText(repo_ / ".git/info/attributes").find("/hack/settings.txt merge=dunmora"),
              FileText(repo_ / ".git/info/attributes").rfind("/hack/settings.txt merge=dunmora"));
    // The driver gets the base, ours and theirs files (%O %A %B) and the path through --name %P.
    EXPECT_NE(git({"config", "merge.dunmora.driver"}).out.find("merge-file %O %A %B --name %P"),
              std::string::npos);

    // A fresh temporary folder is in no git work tree, so setup is refused.
    const TempFolder outside;
    const ToolResult refused = RunTool({"git-setup", Arg(outside.path())}, environment_);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("not in a git work tree"), std::string::npos) << refused.err;
}

// The driver's statuses as git reads them: 0 clean, 1 conflicts, 2 trouble.
TEST_F(GitTool, MergeFileStatuses) {
    const fs::path base = hack_ / "screens/005.tpie";
    const fs::path ours = folder_.file("ours.tpie");
    const fs::path theirs = folder_.file("theirs.tpie");
    fs::copy_file(base, ours);
    fs::copy_file(base, theirs);
    // Identical sides merge cleanly, and ours keeps the base content.
    EXPECT_EQ(RunTool({"merge-file", Arg(base), Arg(ours), Arg(theirs)}).exitCode, 0);
    EXPECT_EQ(FileText(ours), FileText(base));

    auto lines = CrLfLines(FileText(base));
    lines[1] = "1";
    WriteCrLfLines(ours, lines);
    lines[1] = "2";
    WriteCrLfLines(theirs, lines);
    const ToolResult conflict = RunTool(
        {"merge-file", Arg(base), Arg(ours), Arg(theirs), "--name", "hack/screens/005.tpie"});
    EXPECT_EQ(conflict.exitCode, 1);
    EXPECT_NE(conflict.err.find("hack/screens/005.tpie: conflict at line 2 (palette 1)"),
              std::string::npos)
        << conflict.err;

    // A base file that does not exist is trouble: status 2, not a conflict.
    EXPECT_EQ(
        RunTool({"merge-file", Arg(folder_.file("missing")), Arg(ours), Arg(theirs)}).exitCode, 2);
}

// A hand edit not yet committed is never overwritten by an export without --force.
TEST_F(GitTool, ExportAllLeavesUncommittedEditsAloneUnlessForced) {
    // The image now starts on 20 while settings.txt holds an uncommitted hand edit to 9. The
    // export, run with the git environment, must refuse to overwrite the edit.
    ASSERT_EQ(RunTool({"set-start", Arg(image_), "20"}).exitCode, 0);
    replaceInSettings("start-screen 7", "start-screen 9");
    const std::string edited = FileText(hack_ / "settings.txt");
    const ToolResult refused = RunTool({"export-all", Arg(image_), Arg(hack_)}, environment_);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find((hack_ / "settings.txt").string() +
                               ": has uncommitted changes, which the export would overwrite"),
              std::string::npos)
        << refused.err;
    // The refused export left the hand edit in place.
    EXPECT_EQ(FileText(hack_ / "settings.txt"), edited);

    const ToolResult forced =
        RunTool({"export-all", Arg(image_), Arg(hack_), "--force"}, environment_);
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_NE(FileText(hack_ / "settings.txt").find("start-screen 20"), std::string::npos);

    // Committed, the edit is safe in git: the export goes ahead.
    commitAll("start on 20");
    // Once the edit is committed, a new start screen exports without --force.
    ASSERT_EQ(RunTool({"set-start", Arg(image_), "21"}).exitCode, 0);
    EXPECT_EQ(RunTool({"export-all", Arg(image_), Arg(hack_)}, environment_).exitCode, 0);
    EXPECT_NE(FileText(hack_ / "settings.txt").find("start-screen 21"), std::string::npos);
}

} // namespace
