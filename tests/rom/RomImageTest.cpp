/*
 * Tests RomImage, which reads and writes single bytes or runs at a sought position in a file or in
 * a memory buffer. A test sets the path, opens, seeks, reads or writes, and closes. Reads see the
 * file's current bytes, writes do not extend it, and each failure maps to a fixed message.
 * RomSession closes the image even when an operation throws, and an observer is told of every
 * access in order. Resource limits are lowered for a test's duration to force failures for file
 * handles and file size.
 */
#include "rom/RomImage.h"

#include "DemoImage.h"
#include "ErrorOf.h"
#include "ReadOnlyFile.h"
#include "TempImage.h"
#include "rom/EditorError.h"
#include "rom/RegionMap.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

class RomImageTest : public ::testing::Test {
protected:
    // Starts from the demo image and pads it with 0xAA or truncates it to the requested size.
    std::filesystem::path makeImage(std::size_t size, const std::string& name = "game.nes") {
        auto bytes = demo::MakeDemoImage();
        bytes.resize(size, 0xAA);
        const auto path = folder_.file(name);
        WriteFileBytes(path, bytes);
        return path;
    }

    TempFolder folder_;
    RomImage image_;
};

// Lowers one resource limit of this process for the length of a test.
class ResourceLimit {
public:
    // Only the soft limit is lowered; the saved limits are put back in the destructor, so the
    // enclosing scope bounds the change.
    ResourceLimit(int resource, rlim_t soft) : resource_(resource) {
        ::getrlimit(resource_, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = soft;
        ::setrlimit(resource_, &lowered);
    }
    ~ResourceLimit() { ::setrlimit(resource_, &saved_); }

private:
    int resource_;
    rlimit saved_{};
};

} // namespace

TEST_F(RomImageTest, ReadsAndWritesSingleBytesInPlace) {
    const auto path = makeImage(demo::kImageSize);
    const auto before = ReadFileBytes(path);
    image_.setPath(path.string());
    image_.Open();
    image_.Seek(region::kStartScreen);
    EXPECT_EQ(image_.ReadByte(), before[region::kStartScreen]);
    image_.Seek(1000);
    image_.WriteByte(0x5A);
    image_.WriteByte(0xA5);
    image_.Close();

    auto expected = before;
    expected[1000] = 0x5A;
    expected[1001] = 0xA5;
    EXPECT_EQ(ReadFileBytes(path), expected);
}

// Changes written through another handle after Open show on the next read, so reads are not served
// from a copy taken at Open.
TEST_F(RomImageTest, EveryReadSeesTheFileAsItIsNow) {
    const auto path = makeImage(demo::kImageSize);
    image_.setPath(path.string());
    image_.Open();
    auto bytes = ReadFileBytes(path);
    bytes[2000] = 0x11;
    WriteFileBytes(path, bytes);
    image_.Seek(2000);
    EXPECT_EQ(image_.ReadByte(), 0x11);
    bytes[2000] = 0x22;
    WriteFileBytes(path, bytes);
    image_.Seek(2000);
    EXPECT_EQ(image_.ReadByte(), 0x22);
    image_.Close();
}

TEST_F(RomImageTest, ReadingAtTheEndFailsAndTheShortestUsableImageReadsItsLastByte) {
    const auto path = makeImage(region::kMinimumImageSize);
    EXPECT_EQ(region::kMinimumImageSize, 30048);
    image_.setPath(path.string());
    image_.Open();
    image_.Seek(region::kMinimumImageSize - 1);
    EXPECT_NO_THROW(image_.ReadByte());
    // The first read moved the position to the end, so the second one fails.
    EXPECT_EQ(ErrorOf([&] { image_.ReadByte(); }), "Read beyond end of file");
}

TEST_F(RomImageTest, WritingAtOrBeyondTheEndFailsAndNeverGrowsTheImage) {
    // The file is one byte short of the minimum, so offset kMinimumImageSize - 1 is its end;
    // neither that offset nor a farther one may be written.
    const auto path = makeImage(region::kMinimumImageSize - 1);
    const auto before = ReadFileBytes(path);
    image_.setPath(path.string());
    image_.Open();
    image_.Seek(region::kMinimumImageSize - 1);
    EXPECT_EQ(ErrorOf([&] { image_.WriteByte(1); }), "Write beyond end of file");
    image_.Seek(region::kMinimumImageSize + 5000);
    EXPECT_EQ(ErrorOf([&] { image_.WriteByte(1); }), "Write beyond end of file");
    image_.Close();
    // The failed writes leave the file unchanged byte for byte, including its size.
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(RomImageTest, AnEmptyFileOpensButHasNothingToRead) {
    const auto path = makeImage(0);
    image_.setPath(path.string());
    image_.Open();
    image_.Seek(region::kStartScreen);
    EXPECT_EQ(ErrorOf([&] { image_.ReadByte(); }), "Read beyond end of file");
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(RomImageTest, OpenFailuresCarryTheirTexts) {
    const auto directory = folder_.file("folder.nes");
    std::filesystem::create_directory(directory);
    const auto loopA = folder_.file("a.nes");
    const auto loopB = folder_.file("b.nes");
    std::filesystem::create_symlink(loopB, loopA);
    std::filesystem::create_symlink(loopA, loopB);
    // A 300-character name gives Invalid filename just as the empty path does, and the symlink
    // loop reports its numeric error code.
    const std::pair<std::string, std::string> cases[] = {
        {folder_.file("missing.nes").string(), "File not found"},
        {folder_.file("no-such-folder/game.nes").string(), "File not found"},
        {directory.string(), "File access denied"},
        {folder_.file(std::string(300, 'x')).string(), "Invalid filename"},
        {"", "Invalid filename"},
        {loopA.string(), "I/O error 40"},
    };
    for (const auto& [path, message] : cases) {
        image_.setPath(path);
        EXPECT_EQ(ErrorOf([&] { image_.Open(); }), message) << path;
        // A failed Open leaves the image closed.
        EXPECT_FALSE(image_.isOpen());
    }
}

TEST_F(RomImageTest, AReadOnlyImageIsDeniedAndLeftAlone) {
    const auto path = makeImage(demo::kImageSize);
    const auto before = ReadFileBytes(path);
    ReadOnlyFile readOnly(path);
    // Some users can still write a file whose permissions deny it, and then there is nothing to
    // check.
    if (!readOnly.denied()) {
        GTEST_SKIP() << "this machine cannot make a file read-only for this user";
    }
    image_.setPath(path.string());
    EXPECT_EQ(ErrorOf([&] { image_.Open(); }), "File access denied");
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(RomImageTest, RunningOutOfFileHandlesIsReported) {
    const auto path = makeImage(demo::kImageSize);
    image_.setPath(path.string());
    std::string message;
    {
        // A soft limit of 3 descriptors is low enough that Open cannot get another one.
        ResourceLimit limit(RLIMIT_NOFILE, 3);
        message = ErrorOf([&] { image_.Open(); });
    }
    EXPECT_EQ(message, "Too many open files");
}

TEST_F(RomImageTest, AWriteTheDiskRefusesIsDiskFull) {
    const auto path = makeImage(demo::kImageSize);
    image_.setPath(path.string());
    image_.Open();
    // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with an error instead of ending the
    // process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    std::string message;
    {
        // The 100-byte file size limit is below this image's size, and the write under it must
        // report Disk full.
        ResourceLimit limit(RLIMIT_FSIZE, 100);
        image_.Seek(region::kStartScreen);
        message = ErrorOf([&] { image_.WriteByte(1); });
    }
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(message, "Disk full");
}

TEST_F(RomImageTest, APathOutsideAsciiOpens) {
    const auto path = makeImage(demo::kImageSize, "Игра Дунмора.nes");
    image_.setPath(path.string());
    image_.Open();
    image_.Seek(region::kStartScreen);
    EXPECT_EQ(image_.ReadByte(), ReadFileBytes(path)[region::kStartScreen]);
    image_.Close();
}

TEST_F(RomImageTest, ASessionClosesTheImageWhenTheOperationFails) {
    // A 100-byte image is too short to read at kEndingText, so ReadByte throws before
    // session.close() runs, and the RomSession has to close the image.
    const auto path = makeImage(100);
    image_.setPath(path.string());
    std::vector<RomAccess> accesses;
    image_.setObserver([&accesses](const RomAccess& access) { accesses.push_back(access); });
    EXPECT_EQ(ErrorOf([&] {
                  RomSession session(image_);
                  image_.Seek(region::kEndingText);
                  image_.ReadByte();
                  session.close();
              }),
              "Read beyond end of file");
    EXPECT_FALSE(image_.isOpen());
    using Kind = RomAccess::Kind;
    // The failed read is still logged, and Open and Close carry offset 0.
    const std::vector<RomAccess> expected{{Kind::Open, 0},
                                          {Kind::Seek, region::kEndingText},
                                          {Kind::Read, region::kEndingText},
                                          {Kind::Close, 0}};
    EXPECT_EQ(accesses, expected);
}

// A run of bytes in memory moves as one copy or byte by byte; either way the bytes, the write log,
// what an observer sees and a write that reaches the end come out alike.
TEST_F(RomImageTest, RunsOfBytesInMemoryMoveAsSingleBytesDo) {
    // The same script runs without and then with an observer, and both runs must give the same
    // bytes and write log.
    for (const bool observed : {false, true}) {
        std::string bytes(10, '\0');
        std::vector<std::int32_t> writeLog;
        std::vector<RomAccess> accesses;
        RomImage image;
        // The image works on this string as its bytes and appends each written offset to writeLog.
        image.setMemory(&bytes, &writeLog);
        if (observed) {
            image.setObserver([&accesses](const RomAccess& access) { accesses.push_back(access); });
        }
        RomSession session(image);
        const std::uint8_t run[] = {1, 2, 3, 4};
        image.Seek(2);
        image.WriteBytes(run, 4);
        std::uint8_t back[4] = {};
        image.Seek(2);
        image.ReadBytes(back, 4);
        EXPECT_EQ(std::vector<std::uint8_t>(back, back + 4),
                  std::vector<std::uint8_t>(run, run + 4));
        image.Seek(8);
        // At offset 8 only bytes 8 and 9 exist: those two are written and logged, then the write
        // fails at offset 10.
        EXPECT_EQ(ErrorOf([&] { image.WriteBytes(run, 4); }), "Write beyond end of file");
        session.close();
        EXPECT_EQ(bytes, std::string("\0\0\1\2\3\4\0\0\1\2", 10)) << observed;
        EXPECT_EQ(writeLog, (std::vector<std::int32_t>{2, 3, 4, 5, 8, 9})) << observed;
        // Open, two seeks, four writes, four reads, a seek, three tries at writing, and Close.
        EXPECT_EQ(accesses.size(), observed ? 16u : 0u);
    }
}
