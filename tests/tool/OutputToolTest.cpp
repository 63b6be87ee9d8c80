// Where the tool's bytes go, on real files: images changed in place through symlinks and hard
// links, outputs that replace a link's target whole, pipes, devices and standard output written
// directly and checked, a folder refused, and a full disk that leaves every old file as it was.
#include "DemoImage.h"
#include "TempImage.h"
#include "ToolProcess.h"
#include "faults/FullDisk.h"
#include "rom/RegionMap.h"

#include <QProcess>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// An arbitrary user and group id. Files are given to it only when the tests run as root.
constexpr uid_t kOtherOwner = 4321;

// If stat fails, the failure is recorded and the zero-filled struct is returned.
struct stat StatusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

std::string FileText(const fs::path& path) {
    const auto bytes = ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Sorted, so a listing can be compared with a fixed list. The tests use this to show that no
// temporary file was left behind.
std::vector<std::string> EntriesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool IsRoot() {
    return ::geteuid() == 0;
}

// Root gives files away to show that a write keeps their owner; others keep their own.
void GiveAway(const fs::path& path) {
    if (IsRoot()) {
        ASSERT_EQ(::chown(path.c_str(), kOtherOwner, kOtherOwner), 0);
    }
}

// This does nothing when not root, matching GiveAway, which changed no owner.
void ExpectOwnerKept(const fs::path& path) {
    if (IsRoot()) {
        EXPECT_EQ(StatusOf(path).st_uid, kOtherOwner) << path;
        EXPECT_EQ(StatusOf(path).st_gid, kOtherOwner) << path;
    }
}

class OutputTool : public ::testing::Test {
protected:
    void SetUp() override { demo::WriteDemoImage(image_.string()); }

    // What export-map writes for screen 5 of the demo image, through an ordinary file.
    std::string screenMap() {
        // The plain file is removed so it does not show up in folder listings the tests compare.
        const fs::path plain = folder_.file("plain.map");
        EXPECT_EQ(RunTool({"export-map", Arg(image_), "5", Arg(plain)}).exitCode, 0);
        const std::string text = FileText(plain);
        fs::remove(plain);
        return text;
    }

    TempFolder folder_;
    fs::path image_ = folder_.file("Dunmora.nes");
};

TEST_F(OutputTool, ImageEditsChangeTheImageInPlaceThroughItsLinks) {
    // Screen 6's exchange files, imported into screen 5, so that each import changes bytes.
    const fs::path map = folder_.file("six.map");
    const fs::path tpie = folder_.file("six.tpie");
    ASSERT_EQ(RunTool({"export-map", Arg(image_), "6", Arg(map)}).exitCode, 0);
    ASSERT_EQ(RunTool({"export-tpie", Arg(image_), "6", Arg(tpie)}).exitCode, 0);
    // Each edit runs on the symlink, with the image path placed as the first argument after the
    // command name.
    const std::vector<QStringList> edits{
        {"set-start", "9"},
        {"set-end", "9"},
        {"set-ending", "HELLO"},
        {"import-map", "5", Arg(map)},
        {"import-tpie", "5", Arg(tpie)},
    };
    for (const QStringList& edit : edits) {
        SCOPED_TRACE(edit.join(' ').toStdString());
        // A fresh folder for each edit, so its listing holds just the three names made here.
        const TempFolder images;
        const fs::path real = images.file("real.nes");
        const fs::path other = images.file("other.nes");
        const fs::path link = images.file("link.nes");
        demo::WriteDemoImage(real.string());
        ::chmod(real.c_str(), 0604);
        GiveAway(real);
        fs::create_hard_link(real, other);
        // A relative target, resolved against the link's own folder.
        fs::create_symlink("real.nes", link);
        // A write in place keeps this inode. Replacing the file would give a new inode and cut it
        // off from the hard link other.nes.
        const ino_t inode = StatusOf(real).st_ino;

        QStringList arguments{edit.first(), Arg(link)};
        arguments += edit.mid(1);
        const auto result = RunTool(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;

        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_NE(ReadFileBytes(real), demo::MakeDemoImage());
        // The hard link sees the change only if the shared file was written in place.
        EXPECT_EQ(ReadFileBytes(other), ReadFileBytes(real));
        EXPECT_EQ(StatusOf(real).st_ino, inode);
        // Both names still point to the same file.
        EXPECT_EQ(StatusOf(real).st_nlink, 2u);
        EXPECT_EQ(StatusOf(real).st_mode & 07777, 0604u);
        ExpectOwnerKept(real);
        // The symlink is still a link, and no temporary file is left beside the image.
        EXPECT_EQ(EntriesIn(images.path()),
                  (std::vector<std::string>{"link.nes", "other.nes", "real.nes"}));
    }
}

TEST_F(OutputTool, NewOutputsReplaceALinksTargetWholeKeepingItsModeAndOwner) {
    const std::string expected = screenMap();
    const fs::path elsewhere = folder_.file("maps");
    fs::create_directory(elsewhere);
    const fs::path target = elsewhere / "kept.map";
    // Old contents that must be wholly replaced, not overwritten only in part.
    WriteFileBytes(target, {'o', 'l', 'd'});
    ::chmod(target.c_str(), 0640);
    GiveAway(target);
    const fs::path link = folder_.file("link.map");
    // A relative link from folder_ into the maps subfolder.
    fs::create_symlink("maps/kept.map", link);
    // A link whose target is still to be made leads to where it is made.
    const fs::path dangling = folder_.file("dangling.map");
    // An absolute target that does not exist yet, so the output must create it there rather than
    // replace the link.
    fs::create_symlink(elsewhere / "made.map", dangling);

    for (const fs::path& output : {link, dangling}) {
        const auto result = RunTool({"export-map", Arg(image_), "5", Arg(output)});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // The link itself is kept, so the bytes went to its target.
        EXPECT_TRUE(fs::is_symlink(output));
    }
    EXPECT_EQ(FileText(target), expected);
    EXPECT_EQ(FileText(elsewhere / "made.map"), expected);
    EXPECT_EQ(StatusOf(target).st_mode & 07777, 0640u);
    ExpectOwnerKept(target);
    // The target folder holds only the two outputs, with no temporary files.
    EXPECT_EQ(EntriesIn(elsewhere), (std::vector<std::string>{"kept.map", "made.map"}));
}

TEST_F(OutputTool, PipesDevicesAndStandardOutputAreWrittenDirectly) {
    const std::string expected = screenMap();
    const fs::path fifo = folder_.file("pipe.map");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader is there before the tool opens the pipe, and the map fits the pipe's buffer.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const auto piped = RunTool({"export-map", Arg(image_), "5", Arg(fifo)});
    // The reader reads once into 4096 bytes, which the map is taken to fit, as the comment above
    // states.
    std::string received(4096, '\0');
    // A non-blocking read of an empty pipe returns -1. The resize below clamps that to 0, so the
    // comparison fails cleanly instead of misusing the count.
    const ssize_t count = ::read(reader, received.data(), received.size());
    ::close(reader);
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    received.resize(static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    EXPECT_EQ(received, expected);
    // The pipe is still a pipe, so the tool wrote into it rather than putting a regular file in
    // its place.
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);

    // Both "-" and /dev/stdout must reach the captured standard output.
    for (const QString& output : {QStringLiteral("-"), QStringLiteral("/dev/stdout")}) {
        const auto result = RunTool({"export-map", Arg(image_), "5", output});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, expected) << output.toStdString();
    }
    // Standard output appended to a file by the caller: the tool adds to it, as the shell's >>
    // asks, instead of putting a file of its own in its place.
    const fs::path log = folder_.file("log.txt");
    WriteFileBytes(log, {'o', 'l', 'd', '\n'});
    QProcess appending;
    // QIODevice::Append opens the log for appending, as a shell's >> does.
    appending.setStandardOutputFile(Arg(log), QIODevice::Append);
    // The tool is started directly, without RunTool, so that its standard output can be the
    // appended file.
    appending.start(QStringLiteral(DUNMORA_TOOL_PATH),
                    {"export-map", Arg(image_), "5", "/dev/stdout"});
    appending.waitForFinished(-1);
    EXPECT_EQ(appending.exitCode(), 0) << appending.readAllStandardError().toStdString();
    EXPECT_EQ(FileText(log), "old\n" + expected);

    const auto discarded = RunTool({"export-map", Arg(image_), "5", "/dev/null"});
    EXPECT_EQ(discarded.exitCode, 0) << discarded.err;
    // /dev/null keeps its device type, so the tool did not replace it with a regular file.
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

TEST_F(OutputTool, ImportsReadStandardInputAndPipes) {
    const fs::path source = folder_.file("source.nes");
    auto changed = demo::MakeDemoImage();
    const std::int32_t record = region::ScreenRecordOffset(6);
    // The first 48 bytes of screen 6's record are set to 0x21, so that its exports differ from
    // screen 5's and importing them changes bytes.
    std::fill_n(changed.begin() + record, 48, 0x21);
    WriteFileBytes(source, changed);
    const auto map = RunTool({"export-map", Arg(source), "6", "-"});
    const auto tpie = RunTool({"export-tpie", Arg(source), "6", "-"});
    ASSERT_EQ(map.exitCode, 0);
    ASSERT_EQ(tpie.exitCode, 0);

    // The second argument leaves standard output as is. The third feeds the exported map to the
    // tool's standard input.
    const auto fromInput = RunToolRedirected({"import-map", Arg(image_), "5", "-"}, {},
                                             QByteArray::fromStdString(map.out));
    ASSERT_EQ(fromInput.exitCode, 0) << fromInput.err;
    // Exporting screen 5 again must give back the same map text that was imported.
    EXPECT_EQ(RunTool({"export-map", Arg(image_), "5", "-"}).out, map.out);

    const fs::path fifo = folder_.file("in.tpie");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The writer's open blocks until some reader opens the FIFO, so it runs on its own thread
    // while the tool runs.
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
        EXPECT_EQ(::write(fd, tpie.out.data(), tpie.out.size()),
                  static_cast<ssize_t>(tpie.out.size()));
        ::close(fd);
    });
    const auto fromPipe = RunTool({"import-tpie", Arg(image_), "5", Arg(fifo)});
    // Should the tool not have opened the pipe, a reader of the test's own lets the writer go.
    const int unblock = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The join is done only after the extra reader is opened, so it cannot hang if the tool never
    // opened the pipe.
    writer.join();
    ::close(unblock);
    ASSERT_EQ(fromPipe.exitCode, 0) << fromPipe.err;
    EXPECT_EQ(RunTool({"export-tpie", Arg(image_), "5", "-"}).out, tpie.out);
}

TEST_F(OutputTool, AFolderIsRefusedAndLeftAlone) {
    const fs::path folder = folder_.file("taken");
    fs::create_directory(folder);
    // Three commands whose output path is a folder.
    const std::vector<QStringList> writes{
        {"export-map", Arg(image_), "5", Arg(folder)},
        {"render", Arg(image_), "5", Arg(folder), "--pictures", AssetsFolder()},
        {"ips", "create", Arg(image_), Arg(image_), Arg(folder)},
    };
    for (const QStringList& write : writes) {
        const auto result = RunTool(write);
        EXPECT_EQ(result.exitCode, 1) << write.join(' ').toStdString();
        EXPECT_NE(result.err.find(folder.string() + ": is a folder, not a file"), std::string::npos)
            << result.err;
    }
    EXPECT_TRUE(fs::is_directory(folder));
    // The folder is untouched, and no partial file was made inside it.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(OutputTool, AFullStandardOutputFailsEveryReport) {
    const fs::path other = folder_.file("other.nes");
    demo::WriteDemoImage(other.string());
    // The other image differs from image_, so diff has a line to print and a write to fail.
    ASSERT_EQ(RunTool({"set-start", Arg(other), "9"}).exitCode, 0);
    const std::vector<QStringList> reports{
        {"info", Arg(image_)},
        {"info", "--json", Arg(image_)},
        {"validate", Arg(image_), "--pictures", AssetsFolder()},
        {"validate", "--json", Arg(image_), "--pictures", AssetsFolder()},
        {"diff", Arg(image_), Arg(other)},
        {"--help"},
        {"--version"},
        {"info", "--help"},
        {"export-map", Arg(image_), "5", "-"},
        {"export-tpie", Arg(image_), "5", "/dev/stdout"},
        {"render", Arg(image_), "5", "-", "--pictures", AssetsFolder()},
    };
    for (const QStringList& report : reports) {
        // Writes to /dev/full fail with no space left, which the tool reports as Disk full.
        const auto result = RunToolRedirected(report, QStringLiteral("/dev/full"));
        // diff speaks as cmp does: trouble is 2.
        const int trouble = report.front() == QLatin1String("diff") ? 2 : 1;
        EXPECT_EQ(result.exitCode, trouble) << report.join(' ').toStdString();
        EXPECT_NE(result.err.find(": Disk full"), std::string::npos) << result.err;
    }
    // A command that prints nothing has nothing to fail.
    const auto silent = RunToolRedirected({"set-start", Arg(image_), "9"}, "/dev/full");
    EXPECT_EQ(silent.exitCode, 0) << silent.err;

    // An import that wrote the image and then could not report it says that it wrote.
    const fs::path third = folder_.file("third.nes");
    const fs::path hack = folder_.file("hack");
    demo::WriteDemoImage(third.string());
    ASSERT_EQ(RunTool({"set-start", Arg(third), "12"}).exitCode, 0);
    ASSERT_EQ(RunTool({"export-all", Arg(third), Arg(hack)}).exitCode, 0);
    // Standard output is full while the import writes image_.
    const auto imported = RunToolRedirected({"import-all", Arg(hack), Arg(image_)}, "/dev/full");
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_NE(imported.err.find("the image was written, but its report was not"), std::string::npos)
        << imported.err;
    // The image still got the imported contents even though the report could not be printed.
    EXPECT_EQ(ReadFileBytes(image_), ReadFileBytes(third));
}

TEST_F(OutputTool, AnIpsResultOver16MiBIsRefusedBeforeAnythingIsWritten) {
    // IPS record: a three-byte offset 0xFFFFF0 and a two-byte size 0x20. The record's end,
    // 0xFFFFF0 + 0x20 = 0x1000010, lies past 0x1000000 (16 MiB).
    std::vector<std::uint8_t> patch{'P', 'A', 'T', 'C', 'H', 0xFF, 0xFF, 0xF0, 0x00, 0x20};
    patch.insert(patch.end(), 0x20, 0xAB);
    patch.insert(patch.end(), {'E', 'O', 'F'});
    const fs::path patchFile = folder_.file("far.ips");
    WriteFileBytes(patchFile, patch);
    const fs::path out = folder_.file("out.nes");
    const auto result = RunTool({"ips", "apply", Arg(image_), Arg(patchFile), Arg(out)});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("reaches past 16 MiB"), std::string::npos) << result.err;
    // The refusal comes before any output file is created.
    EXPECT_FALSE(fs::exists(out));
}

TEST(OutputToolOnAFullDisk, FailedWritesLeaveOldFilesAndInPlaceEditsStillWork) {
    FullDisk disk;
    // The test is skipped where no full-disk setup can be made, with the reason shown.
    if (!disk.unavailable().empty()) {
        GTEST_SKIP() << disk.unavailable();
    }
    const fs::path image = disk.file("Dunmora.nes");
    const fs::path picture = disk.file("screen.png");
    demo::WriteDemoImage(image.string());
    ASSERT_EQ(
        RunTool({"render", Arg(image), "5", Arg(picture), "--pictures", AssetsFolder()}).exitCode,
        0);
    const auto oldPicture = ReadFileBytes(picture);
    // The disk is filled only after the first render, so the old picture is on disk for
    // comparison.
    disk.fill();

    // Both the rendering of another screen and the whole-world rendering need new room, so both
    // must fail.
    for (const QStringList& render : {
             QStringList{"render", Arg(image), "6", Arg(picture), "--scale", "2"},
             QStringList{"render-world", Arg(image), Arg(picture)},
         }) {
        const auto result = RunTool(render + QStringList{"--pictures", AssetsFolder()});
        EXPECT_EQ(result.exitCode, 1) << render.join(' ').toStdString();
        EXPECT_NE(result.err.find(picture.string() + ": Disk full"), std::string::npos)
            << result.err;
    }
    // A failed write leaves the old picture whole.
    EXPECT_EQ(ReadFileBytes(picture), oldPicture);

    const auto report =
        RunToolRedirected({"info", "--json", Arg(image)}, Arg(disk.file("report.json")));
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.err.find("standard output: Disk full"), std::string::npos) << report.err;

    // Bytes that already have their place on disk need no room: the edit goes through.
    const auto start = RunTool({"set-start", Arg(image), "9"});
    EXPECT_EQ(start.exitCode, 0) << start.err;
    EXPECT_NE(RunTool({"info", Arg(image)}).out.find("start screen: 9\n"), std::string::npos);
    // Only the filler, the image, the empty report and the old picture remain, with no temporary
    // files from the failed writes.
    EXPECT_EQ(EntriesIn(image.parent_path()),
              (std::vector<std::string>{".filler", "Dunmora.nes", "report.json", "screen.png"}));
}

} // namespace
