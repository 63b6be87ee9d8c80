/*
 * Drives ReadExchangeFile and WriteExchangeFile against real files in a temporary folder. The
 * cases cover replacing an old file, failures that must keep the old file and leave no stray one,
 * the size limit, and paths that are not regular files. Failures are compared as the text ErrorOf
 * returns for each call. The FIFO cases run the call on another thread and open the other end
 * themselves after ten seconds, so that a blocking open fails the test instead of hanging it.
 */
#include "formats/ExchangeFile.h"

#include "ErrorOf.h"
#include "ReadOnlyFile.h"
#include "TempImage.h"
#include "rom/EditorError.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns the raw bytes as a string, so that text with CR LF can be compared exactly.
std::string ReadText(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

std::filesystem::path WriteEmpty(const std::filesystem::path& path) {
    WriteFileBytes(path, {});
    return path;
}

constexpr const char* kNotARegularFile =
    "Not a regular file: a folder, a device or a pipe cannot be read";

// Counts every entry in the folder. A temporary file left behind would raise the count above one.
std::size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

} // namespace

TEST(ExchangeFile, WritesAFileAndReplacesAnOldOneWhole) {
    TempFolder folder;
    const auto target = folder.file("screen.map");
    // The second, shorter text must replace the file whole. A write in place would leave the tail
    // of the first text behind.
    WriteExchangeFile(target.string(), std::string("first and longer\r\n"));
    WriteExchangeFile(target.string(), std::string("2\r\n"));
    EXPECT_EQ(ReadText(target), "2\r\n");
    EXPECT_EQ(ReadExchangeFile(target.string()), "2\r\n");
    EXPECT_EQ(EntriesIn(folder.path()), 1u) << "no temporary file is left behind";
}

TEST(ExchangeFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    TempFolder folder;
    const auto directory = folder.file("taken");
    std::filesystem::create_directory(directory);
    // The target is a folder, so the write fails, and the folder must still be there afterwards.
    EXPECT_EQ(ErrorOf([&] { WriteExchangeFile(directory.string(), "x"); }), "File access denied");
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    // A missing parent folder gives its own message.
    EXPECT_EQ(ErrorOf([&] { WriteExchangeFile(folder.file("no/such.map").string(), "x"); }),
              "File not found");
    // Only the taken folder is left, which shows that neither failure created a file.
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(ExchangeFile, AFolderThatCannotBeWrittenKeepsItsFile) {
    TempFolder folder;
    const auto target = folder.file("old.tpie");
    WriteFileBytes(target, {'o', 'l', 'd'});
    ReadOnlyFile locked(folder.path());
    // Checks that the folder really refuses writes, and skips the test for a user that ignores
    // folder permissions.
    if (std::ofstream(folder.file("probe")).is_open()) {
        GTEST_SKIP() << "this machine lets the test's user write into a read-only folder";
    }
    EXPECT_EQ(ErrorOf([&] { WriteExchangeFile(target.string(), "new"); }), "File access denied");
    EXPECT_EQ(ReadText(target), "old");
}

TEST(ExchangeFile, ReadingFailsWithTheImagesTexts) {
    TempFolder folder;
    EXPECT_EQ(ErrorOf([&] { ReadExchangeFile(folder.file("missing.map").string()); }),
              "File not found");
    // An empty name and an empty file are told apart: the first is an error, while the second
    // reads as empty text.
    EXPECT_EQ(ErrorOf([&] { ReadExchangeFile(""); }), "Invalid filename");
    EXPECT_EQ(ReadExchangeFile(WriteEmpty(folder.file("empty.map")).string()), "");
}

// A file is read at the size it has when opened, and to its end where that size says less: a
// file of the system's own is regular but sized 0.
TEST(ExchangeFile, AFileIsReadWholeWhateverItsSizeSays) {
    TempFolder folder;
    const auto map = folder.file("screen.map");
    std::ofstream(map, std::ios::binary) << "48\r\n1\r\n";
    EXPECT_EQ(ReadExchangeFile(map.string()), "48\r\n1\r\n");
    // This asserts the premise, that procfs reports size 0 for a file that does have content.
    ASSERT_EQ(std::filesystem::file_size("/proc/self/status"), 0u);
    EXPECT_EQ(ReadExchangeFile("/proc/self/status").substr(0, 5), "Name:");
}

TEST(ExchangeFile, AFileTooLargeForAnExchangeFileIsRefused) {
    TempFolder folder;
    const auto huge = folder.file("huge.map");
    // The file is one byte over the limit. The resize leaves it sparse, so the large size costs no
    // disk space.
    std::filesystem::resize_file(WriteEmpty(huge), kMaxExchangeFileSize + 1);
    EXPECT_EQ(ErrorOf([&] { ReadExchangeFile(huge.string()); }),
              "The file is too large to be an exchange file");
}

// A FIFO without a writer would hold a blocking open for good: the read must come back at once.
// Should it wait all the same, the test opens the writing end itself so as to end, not hang.
TEST(ExchangeFile, AnythingButARegularFileIsRefusedWithoutWaiting) {
    TempFolder folder;
    const auto fifo = folder.file("screen.map");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The read runs on its own thread, so a blocking open cannot stall the test itself.
    auto reading = std::async(std::launch::async,
                              [&] { return ErrorOf([&] { ReadExchangeFile(fifo.string()); }); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // A non-blocking writer can open at once, because a stuck read is already waiting on the
        // other end. The open then releases that read.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        ::close(writer);
        ADD_FAILURE() << "the open waited for a writer";
    }
    EXPECT_EQ(reading.get(), kNotARegularFile);

    // A folder and a character device must get the same refusal as the FIFO.
    const std::filesystem::path others[] = {folder.path(), "/dev/null"};
    for (const auto& other : others) {
        EXPECT_EQ(ErrorOf([&] { ReadExchangeFile(other.string()); }), kNotARegularFile) << other;
    }
}

// The window writes what a link names, and into a pipe only while a program reads it: waiting for
// a reader would hang the window. Should the write wait all the same, the test reads to end it.
TEST(ExchangeFile, ALinksTargetIsReplacedAndAPipeIsWrittenOnlyWithAReader) {
    TempFolder folder;
    const auto target = folder.file("target.map");
    WriteFileBytes(target, {'o', 'l', 'd'});
    const auto link = folder.file("link.map");
    // The link target is relative, so it resolves against the link's own folder.
    std::filesystem::create_symlink("target.map", link);
    WriteExchangeFile(link.string(), "new");
    // The link itself survives, and only the file it names gets the new text.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadText(target), "new");

    const auto fifo = folder.file("pipe.map");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto writing = std::async(std::launch::async, [&] {
        return ErrorOf([&] { WriteExchangeFile(fifo.string(), "x"); });
    });
    if (writing.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ::close(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
        ADD_FAILURE() << "the open waited for a reader";
    }
    // With no reader on the pipe, the write must be refused rather than wait.
    EXPECT_EQ(writing.get(), "No program reads from the pipe");

    // Once a reader is open, the same call writes into the pipe, and the pipe stays a FIFO rather
    // than being replaced by a file.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    WriteExchangeFile(fifo.string(), "read");
    char received[8] = {};
    // received has room for 8 bytes, so any write longer than the 4 expected would show up in the
    // count.
    EXPECT_EQ(::read(reader, received, sizeof received), 4);
    ::close(reader);
    EXPECT_EQ(std::string(received), "read");
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}
