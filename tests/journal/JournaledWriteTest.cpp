/*
 * Exercises EditImageFile, which runs an edit on an image file and journals each changed run with
 * the bytes it replaced before the entry is marked done. It also covers RestoreImage, which takes
 * the image back to before a given entry and journals that restore as an entry of its own, and
 * FinishInterruptedWrite, which an open uses to complete an entry left pending. For each test the
 * fixture writes the demo image into a temporary folder, and ScopedJournalFolder gives the journal
 * a place of its own. FailDurableCall makes one numbered write or flush fail, and TearDown turns
 * that off again.
 */
#include "journal/JournaledWrite.h"

#include "DemoImage.h"
#include "ErrorOf.h"
#include "JournalFolder.h"
#include "TempImage.h"
#include "journal/DurableWrites.h"
#include "journal/ImageJournal.h"
#include "journal/JournalPlace.h"
#include "rom/Crc32.h"
#include "rom/RomImage.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <sys/stat.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The description half of the label is what entries read back, as checked at 244.
const JournalLabel kLabel{"dunmora-tool", "test edit"};

// Counts the entries in a folder. It shows that an edit leaves nothing beside the image, and that
// a new journal folder holds only the journal and its lock.
std::size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

// Writes value at each offset, in the order given.
std::function<void(RomImage&)> Poke(std::vector<std::int32_t> offsets, std::uint8_t value) {
    // Captures the offsets by value, so the returned function stays usable after the caller's
    // vector is gone.
    return [offsets, value](RomImage& image) {
        for (const std::int32_t offset : offsets) {
            image.Seek(offset);
            image.WriteByte(value);
        }
    };
}

// The expected image, built in memory by applying the same pokes to a copy; the offsets must lie
// inside bytes, since indexing is unchecked.
Bytes Poked(Bytes bytes, const std::vector<std::int32_t>& offsets, std::uint8_t value) {
    for (const std::int32_t offset : offsets) {
        bytes[static_cast<std::size_t>(offset)] = value;
    }
    return bytes;
}

class JournaledWriteTest : public ::testing::Test {
protected:
    // Every test starts from a fresh demo image at path_.
    void SetUp() override { demo::WriteDemoImage(path_.string()); }
    // Clears any failure point a test set, so it cannot reach the next test.
    void TearDown() override { FailDurableCall(0); }

    std::vector<JournalEntry> entries() const { return ImageJournal::ReadEntries(path_.string()); }

    ScopedJournalFolder journals_;
    TempFolder folder_;
    // Members are initialized in declaration order, so folder_ is built before its file() is
    // called here.
    std::filesystem::path path_ = folder_.file("game.nes");
    // The bytes the image starts with, kept for comparisons.
    const Bytes demo_ = demo::MakeDemoImage();
};

TEST_F(JournaledWriteTest, AnEditIsJournaledWithWhatItReplacedAndKeepsThePermissions) {
    ::chmod(path_.c_str(), 0640);
    // The offsets are out of order, and 100..102 are adjacent; Poked below gives the same bytes in
    // any order.
    EditImageFile(path_.string(), kLabel, Poke({300, 102, 100, 101}, 0x5A));
    EXPECT_EQ(ReadFileBytes(path_), Poked(demo_, {100, 101, 102, 300}, 0x5A));
    struct stat status {};
    ::stat(path_.c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // Only the image is in its folder, so the edit left no side file beside it.
    EXPECT_EQ(EntriesIn(folder_.path()), 1u);

    // The bytes an entry should record as replaced: count bytes of the demo image starting at
    // from.
    const auto old = [&](std::int32_t from, int count) {
        return std::string(demo_.begin() + from, demo_.begin() + from + count);
    };
    const std::vector<JournalEntry> written = entries();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].id, 1);
    EXPECT_EQ(written[0].label.description, "test edit");
    EXPECT_EQ(written[0].state, EntryState::Done);
    // Runs in the order the edit first wrote into them, whichever byte of a run came first.
    EXPECT_EQ(written[0].runs,
              (std::vector<ChangedRun>{{300, old(300, 1), "\x5A"},
                                       {100, old(100, 3), std::string(3, '\x5A')}}));
    ::stat(journals_.journal().c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(JournaledWriteTest, AnEditThatStopsPartWayWritesAndJournalsNothing) {
    const auto size = static_cast<std::int32_t>(demo::kImageSize);
    // An offset equal to the image size lies one past the end. The second poke fails after the
    // first one, so the file and the journal staying untouched shows that nothing reaches disk
    // unless the whole edit function completes.
    EXPECT_EQ(ErrorOf([&] {
                  EditImageFile(path_.string(), kLabel, Poke({5, size}, 0xEE));
              }),
              "Write beyond end of file");
    EXPECT_EQ(ReadFileBytes(path_), demo_);
    EXPECT_TRUE(entries().empty());
    // A missing image is refused before anything is journaled.
    EXPECT_EQ(
        ErrorOf([&] { EditImageFile(folder_.file("none.nes").string(), kLabel, Poke({1}, 1)); }),
        "File not found");
}

// Every write and flush of the journal and the image fails in turn; whatever the failure left,
// the next open of the image finds it wholly before or wholly after the write.
TEST_F(JournaledWriteTest, AFailureAtAnyWriteLeavesTheImageBeforeOrAfterOnceOpened) {
    // Six offsets that form three runs: 40..41, 900 and 5000..5002.
    const std::vector<std::int32_t> offsets{40, 41, 900, 5000, 5001, 5002};
    EditImageFile(path_.string(), kLabel, Poke({7}, 1)); // the journal exists: no header write
    const Bytes before = ReadFileBytes(path_);
    const Bytes after = Poked(before, offsets, 0x77);
    FailDurableCall(0);
    EditImageFile(path_.string(), kLabel, Poke(offsets, 0x77));
    // The durable calls made by one clean edit; the loop below fails each of them in turn.
    const int calls = DurableCallsSince();
    // The entry and its flush, three runs, the flush, the mark.
    EXPECT_EQ(calls, 7);
    int finished = 0;
    // For each failure point the image is reset to before, the edit must report an error, and
    // FinishInterruptedWrite then plays the part of the next open.
    for (int failing = 1; failing <= calls; ++failing) {
        WriteFileBytes(path_, before);
        FailDurableCall(failing);
        const std::string error =
            ErrorOf([&] { EditImageFile(path_.string(), kLabel, Poke(offsets, 0x77)); });
        FailDurableCall(0);
        EXPECT_NE(error, "no error") << failing;
        // A returned entry means a pending write was completed; at least one failure point must
        // leave such an entry, as checked after the loop.
        if (FinishInterruptedWrite(path_.string())) {
            ++finished;
        }
        const Bytes now = ReadFileBytes(path_);
        EXPECT_TRUE(now == before || now == after) << "failing call " << failing << ": " << error;
        // A second open finds nothing left to finish.
        EXPECT_EQ(FinishInterruptedWrite(path_.string()), std::nullopt);
    }
    EXPECT_GE(finished, 1);
}

TEST_F(JournaledWriteTest, ATornEntryIsDroppedAndADamagedJournalRefused) {
    EditImageFile(path_.string(), kLabel, Poke({10}, 1));
    const std::filesystem::path journal = journals_.journal();
    {
        std::ofstream out(journal, std::ios::app | std::ios::binary);
        // Appends an entry whose run line is cut off, as if a write stopped part way; reading
        // drops it and keeps one entry.
        out << "entry 2 1700000000 dunmora-tool cut\nrun 11 00 0";
    }
    EXPECT_EQ(entries().size(), 1u);
    // The torn entry counts for nothing, so the next edit takes its id, 2.
    EditImageFile(path_.string(), kLabel, Poke({11}, 2));
    ASSERT_EQ(entries().size(), 2u);
    EXPECT_EQ(entries()[1].id, 2);

    {
        std::ofstream out(journal, std::ios::app | std::ios::binary);
        // A line that fits no entry makes the journal damaged. The next edit is refused with a
        // message naming the line, the exact number is not checked, and byte 12 of the image stays
        // as it was.
        out << "garbage\ndone 2\n";
    }
    const std::string damaged =
        "The journal cannot be written: " + journal.string() + ": it is damaged at line ";
    const std::string error =
        ErrorOf([&] { EditImageFile(path_.string(), kLabel, Poke({12}, 3)); });
    EXPECT_EQ(error.substr(0, damaged.size()), damaged);
    EXPECT_EQ(ReadFileBytes(path_)[12], demo_[12]);
}

// A pending last entry is decoded before anything is written: a run that is no hex is damage,
// even under a seal that matches.
TEST_F(JournaledWriteTest, APendingEntryThatIsNoHexIsDamageEvenSealed) {
    EditImageFile(path_.string(), kLabel, Poke({10}, 1));
    const std::string entry = "entry 2 1700000000 dunmora-tool crafted\nrun 11 zz 01\n";
    // Room for "seal 2 ", eight hex digits, the newline and the terminator.
    char seal[32];
    // The seal holds the entry's id and the CRC-32 of its exact bytes, so it matches; the only
    // damage is the run's "zz", which is no hex.
    std::snprintf(seal, sizeof seal, "seal 2 %08x\n",
                  static_cast<unsigned>(
                      Crc32(reinterpret_cast<const std::uint8_t*>(entry.data()), entry.size())));
    {
        std::ofstream out(journals_.journal(), std::ios::app | std::ios::binary);
        out << entry << seal;
    }
    const std::string damaged = "The journal cannot be written: " + journals_.journal().string() +
                                ": it is damaged at line 7";
    EXPECT_EQ(ErrorOf([&] { EditImageFile(path_.string(), kLabel, Poke({12}, 3)); }), damaged);
    // Only the first edit's byte is in the image: neither the refused edit nor the crafted entry
    // was applied.
    EXPECT_EQ(ReadFileBytes(path_), Poked(demo_, {10}, 1));
}

TEST_F(JournaledWriteTest, TheJournalKeepsItsLimitDroppingTheOldestEntries) {
    std::vector<std::int32_t> everything(demo_.size());
    std::iota(everything.begin(), everything.end(), 0);
    // The limit divided by four bytes per image byte, plus four. For example, a 100000-byte limit
    // and a 1000-byte image give 25 + 4 = 29 edits, so the journal must drop entries to stay
    // within its limit.
    const int writes = static_cast<int>(kJournalLimit / (demo_.size() * 4)) + 4;
    for (int write = 1; write <= writes; ++write) {
        // Edit n sets every byte to n, so before entry k every byte holds k - 1, which the restore
        // check below relies on.
        EditImageFile(path_.string(), kLabel, Poke(everything, static_cast<std::uint8_t>(write)));
    }
    EXPECT_LE(std::filesystem::file_size(journals_.journal()), kJournalLimit);
    const std::vector<JournalEntry> kept = entries();
    ASSERT_GE(kept.size(), 2u);
    EXPECT_GT(kept.front().id, 1);
    EXPECT_EQ(kept.back().id, writes);
    // Restoring to the oldest entry kept still works after older entries were dropped.
    EXPECT_TRUE(RestoreImage(path_.string(), kept.front().id, false, "test"));
    EXPECT_EQ(ReadFileBytes(path_),
              Bytes(demo_.size(), static_cast<std::uint8_t>(kept.front().id - 1)));
}

// Past a megabyte a write and an open read only the journal's header and its end: the last
// entry, left pending when its done mark failed, is still found, finished and followed by the
// next id.
TEST_F(JournaledWriteTest, ALargeJournalsLastEntryIsFoundFromItsEnd) {
    std::vector<std::int32_t> everything(demo_.size());
    std::iota(everything.begin(), everything.end(), 0);
    // Eight full rewrites take the journal past a megabyte, as checked just below.
    for (int write = 1; write <= 8; ++write) {
        EditImageFile(path_.string(), kLabel, Poke(everything, static_cast<std::uint8_t>(write)));
    }
    ASSERT_GT(std::filesystem::file_size(journals_.journal()), 1024u * 1024u);
    // The entry, its flush, two runs, the image's flush: the done mark fails.
    FailDurableCall(6);
    EXPECT_THROW(EditImageFile(path_.string(), kLabel, Poke({10, 20}, 0x99)), EditorError);
    FailDurableCall(0);
    const std::optional<JournalEntry> finished = FinishInterruptedWrite(path_.string());
    ASSERT_TRUE(finished);
    // The pending entry found from the journal's end is entry 9, and byte 20 holding 0x99 shows
    // that finishing completed the image writes.
    EXPECT_EQ(finished->id, 9);
    EXPECT_EQ(ReadFileBytes(path_)[20], 0x99);
    // The next edit gets id 10, so the last id was also found from the end.
    EditImageFile(path_.string(), kLabel, Poke({30}, 0x42));
    const std::vector<JournalEntry> all = entries();
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all.back().id, 10);
    EXPECT_EQ(all.back().state, EntryState::Done);
}

TEST_F(JournaledWriteTest, RestoreGoesBackBeforeAnEntryAndIsItselfJournaled) {
    EditImageFile(path_.string(), kLabel, Poke({20, 21}, 1));
    const Bytes first = ReadFileBytes(path_);
    // Through a link: the same image, the same journal.
    const auto link = folder_.file("link.nes");
    std::filesystem::create_symlink(path_, link);
    EditImageFile(link.string(), kLabel, Poke({21, 22}, 2));
    const Bytes second = ReadFileBytes(path_);

    // Restoring to before entry 2 gives back the image as it was after entry 1.
    EXPECT_TRUE(RestoreImage(path_.string(), 2, false, "test"));
    EXPECT_EQ(ReadFileBytes(path_), first);
    EXPECT_FALSE(RestoreImage(path_.string(), 2, false, "test")); // already as it was
    // The two restores become entries 3 and 4, so restoring to before entry 3 brings back the
    // image after entry 2.
    EXPECT_TRUE(RestoreImage(path_.string(), 1, false, "test"));
    EXPECT_EQ(ReadFileBytes(path_), demo_);
    const std::vector<JournalEntry> all = entries();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3].label.description, "restore to before entry 1");
    EXPECT_TRUE(RestoreImage(path_.string(), 3, false, "test")); // undoing the restores
    EXPECT_EQ(ReadFileBytes(path_), second);

    // After that restore the journal keeps entries 1..5, so 9 is refused and the range is named.
    EXPECT_EQ(ErrorOf([&] { RestoreImage(path_.string(), 9, false, "test"); }),
              "No entry 9: the journal keeps entries 1..5");
}

TEST_F(JournaledWriteTest, RestoreRefusesBytesChangedSinceUnlessForced) {
    // The edit writes 30, 31, 32 and 40, and then 31, 32 and 40 are changed by hand. The refusal
    // joins adjacent offsets into 31..32 and leaves out 30, which still holds what was written;
    // the forced restore then puts all four back.
    EditImageFile(path_.string(), kLabel, Poke({30, 31, 32, 40}, 1));
    Bytes changed = ReadFileBytes(path_);
    changed[31] = 9;
    changed[32] = 9;
    changed[40] = 9;
    WriteFileBytes(path_, changed);
    EXPECT_EQ(ErrorOf([&] { RestoreImage(path_.string(), 1, false, "test"); }),
              "The image no longer holds what the journal says was written from entry 1 on, at "
              "offsets 31..32, 40; --force restores those bytes too");
    EXPECT_EQ(ReadFileBytes(path_), changed);
    EXPECT_TRUE(RestoreImage(path_.string(), 1, true, "test"));
    EXPECT_EQ(ReadFileBytes(path_), demo_);
}

// Without a place for the journal an image is still read, and never written.
// A journal folder that is missing is made on the first write, each level the user's alone.
TEST_F(JournaledWriteTest, AMissingJournalFolderIsMadeOnTheFirstWrite) {
    // Two levels below the fixture's folder, neither of which exists yet.
    const std::filesystem::path nested = journals_.path() / "state" / "dunmora-editor";
    // Saved and put back after the edit, so the rest of the test uses the earlier value.
    const std::string previous = std::getenv("DUNMORA_JOURNAL_DIR");
    ::setenv("DUNMORA_JOURNAL_DIR", nested.c_str(), 1);
    EditImageFile(path_.string(), kLabel, Poke({10}, 1));
    ::setenv("DUNMORA_JOURNAL_DIR", previous.c_str(), 1);
    EXPECT_EQ(ReadFileBytes(path_), Poked(demo_, {10}, 1));
    // Each level that had to be made gets mode 0700.
    for (const auto& folder : {nested.parent_path(), nested}) {
        struct stat status {};
        ASSERT_EQ(::stat(folder.c_str(), &status), 0) << folder;
        EXPECT_EQ(status.st_mode & 07777, 0700u) << folder;
    }
    EXPECT_EQ(EntriesIn(nested), 2u) << "the journal and its lock";
}

TEST_F(JournaledWriteTest, NoJournalFolderRefusesWritesButNotReads) {
    std::vector<std::pair<const char*, std::string>> saved;
    // Every variable that could name a journal folder is unset; those that were set are saved and
    // put back at the end.
    for (const char* name : {"DUNMORA_JOURNAL_DIR", "XDG_STATE_HOME", "HOME"}) {
        if (const char* value = std::getenv(name)) {
            saved.emplace_back(name, value);
        }
        ::unsetenv(name);
    }
    // With no place for a journal, an open finds nothing to finish instead of failing.
    EXPECT_EQ(FinishInterruptedWrite(path_.string()), std::nullopt);
    EXPECT_EQ(ErrorOf([&] { EditImageFile(path_.string(), kLabel, Poke({10}, 1)); }),
              "No folder for the journal: neither DUNMORA_JOURNAL_DIR, XDG_STATE_HOME nor HOME "
              "names one");
    for (const auto& [name, value] : saved) {
        ::setenv(name, value.c_str(), 1);
    }
    // The refused write left the image as the demo made it.
    EXPECT_EQ(ReadFileBytes(path_), demo_);
}

} // namespace
