// The journal through the real tool: history and restore, and a write stopped at any of its
// writes, which the tool's next look at the image finishes.
#include "DemoImage.h"
#include "ErrorOf.h"
#include "JournalFolder.h"
#include "TempImage.h"
#include "ToolProcess.h"
#include "batch/GameFolder.h"
#include "journal/DurableWrites.h"
#include "journal/JournalPlace.h"
#include "journal/JournaledWrite.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Each test gets its own journal folder and a fresh demo image. TearDown passes 0 to
// FailDurableCall, which switches failure injection off, so a failure set up by one test cannot
// reach the next.
class JournalTool : public ::testing::Test {
protected:
    void SetUp() override { demo::WriteDemoImage(image_.string()); }
    void TearDown() override { FailDurableCall(0); }

    ScopedJournalFolder journals_;
    TempFolder temp_;
    fs::path image_ = temp_.file("game.nes");
    // The untouched demo bytes, used to check that restoring to before entry 1 gives back the
    // original image.
    const Bytes demo_ = demo::MakeDemoImage();
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(JournalTool, HistoryListsTheWritesAndRestoreTakesThemBack) {
    // With no writes yet, history names the journal file, built from the journal folder and the
    // name derived from the image's real path.
    EXPECT_EQ(RunTool({"history", Arg(image_)}).out,
              Arg(image_).toStdString() + ": no writes in the journal " +
                  (journals_.path() / "").string() +
                  JournalFileName(RealImagePath(image_.string())) + "\n");
    ASSERT_EQ(RunTool({"set-start", Arg(image_), "12"}).exitCode, 0);
    // A snapshot after the first entry only, so the check after restoring entry 2 shows that only
    // set-ending was undone.
    const Bytes started = ReadFileBytes(image_);
    ASSERT_EQ(RunTool({"set-ending", Arg(image_), "THE END"}).exitCode, 0);

    const ToolResult listed = RunTool({"history", Arg(image_)});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_TRUE(Has(listed.out, "dunmora-tool ")) << listed.out;
    EXPECT_TRUE(Has(listed.out, "set-start 12\n")) << listed.out;
    EXPECT_TRUE(Has(listed.out, "set-ending\n")) << listed.out;
    const QJsonObject json =
        QJsonDocument::fromJson(
            QByteArray::fromStdString(RunTool({"history", Arg(image_), "--json"}).out))
            .object();
    const QJsonArray entries = json[QStringLiteral("entries")].toArray();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0][QStringLiteral("id")].toInt(), 1);
    // set-start changed a single byte, so entry 1 records one byte.
    EXPECT_EQ(entries[0][QStringLiteral("bytes")].toInt(), 1);
    EXPECT_EQ(entries[1][QStringLiteral("description")].toString(), QStringLiteral("set-ending"));
    EXPECT_EQ(entries[1][QStringLiteral("state")].toString(), QStringLiteral("done"));

    // Restoring entry 2 brings the image back to how it was before entry 2, which is just after
    // entry 1.
    ToolResult restored = RunTool({"restore", Arg(image_), "2"});
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(ReadFileBytes(image_), started);
    restored = RunTool({"restore", Arg(image_), "1"});
    EXPECT_EQ(ReadFileBytes(image_), demo_);
    // Each restore is journaled as a new entry, so entries 3 and 4 are now the two restores.
    EXPECT_TRUE(Has(RunTool({"history", Arg(image_)}).out, "restore to before entry 1\n"));

    // The restores are writes too; a byte changed by another program since is named.
    Bytes changed = ReadFileBytes(image_);
    changed[region::kStartScreen] = 99;
    WriteFileBytes(image_, changed);
    // Entry 3 is the first restore. Its bytes now differ from the journal because of the outside
    // change, so the tool refuses with exit 1 and leaves the file as it is.
    restored = RunTool({"restore", Arg(image_), "3"});
    EXPECT_EQ(restored.exitCode, 1);
    EXPECT_TRUE(Has(restored.err, "at offsets " + std::to_string(region::kStartScreen) +
                                      "; --force restores those bytes too"))
        << restored.err;
    EXPECT_EQ(ReadFileBytes(image_), changed);
    EXPECT_EQ(RunTool({"restore", Arg(image_), "3", "--force"}).exitCode, 0);
    // The forced restore puts the start screen back to the value from after entry 1, overwriting
    // the outside change.
    EXPECT_EQ(ReadFileBytes(image_)[region::kStartScreen], started[region::kStartScreen]);

    // Zero and a signed number are rejected as bad arguments (exit 2). A well-formed number with
    // no entry exits with 1 instead.
    EXPECT_EQ(RunTool({"restore", Arg(image_), "0"}).exitCode, 2);
    EXPECT_EQ(RunTool({"restore", Arg(image_), "+3"}).exitCode, 2);
    const ToolResult missing = RunTool({"restore", Arg(image_), "40"});
    EXPECT_EQ(missing.exitCode, 1);
    // After the forced restore became entry 5, the journal holds entries 1 to 5, and the refused
    // restore added none.
    EXPECT_TRUE(Has(missing.err, "No entry 40: the journal keeps entries 1..5")) << missing.err;
}

// Runs write with each of its writes and flushes failing in turn, then lets the tool look at the
// image: it must then be wholly as before or wholly as after, never between.
void FailEveryWriteInTurn(const fs::path& image, const std::function<void()>& write) {
    const Bytes before = ReadFileBytes(image);
    write(); // the journal has its first line from now on
    // The image is put back by a plain write, so the counted run below starts from the same bytes,
    // with the journal already present.
    WriteFileBytes(image, before);
    FailDurableCall(0);
    write();
    // The number of durable calls (writes and flushes) one full write makes. Each of them is made
    // to fail in turn below.
    const int calls = DurableCallsSince();
    const Bytes after = ReadFileBytes(image);
    // A write that changed nothing would make the before-or-after check below prove nothing.
    ASSERT_NE(before, after);
    int finished = 0;
    for (int failing = 1; failing <= calls; ++failing) {
        WriteFileBytes(image, before);
        FailDurableCall(failing);
        const std::string error = ErrorOf(write);
        FailDurableCall(0);
        // Every injected failure must come out of write as an error, not be swallowed.
        EXPECT_NE(error, "no error") << failing;
        // history only has to open the image. Opening it makes the tool settle any half-done write
        // it finds in the journal.
        const ToolResult looked = RunTool({"history", Arg(image)});
        EXPECT_EQ(looked.exitCode, 0) << looked.err;
        // Counts the failure points late enough that the tool completed the write forward instead
        // of leaving the old bytes.
        finished += Has(looked.err, "it was finished from the journal") ? 1 : 0;
        const Bytes now = ReadFileBytes(image);
        EXPECT_TRUE(now == before || now == after) << "failing call " << failing << ": " << error;
    }
    // At least one failure point must lead to a write the tool finishes, so that path is exercised
    // and not only the undo.
    EXPECT_GE(finished, 1);
}

TEST_F(JournalTool, AnImportAllStoppedAtAnyWriteIsWholeOnceTheToolLooks) {
    Bytes source = demo_;
    // Changes two bytes in each of four screen records, plus the start screen, so the import
    // writes at several places across the image.
    for (const std::int32_t screen : {3, 40, 41, 90}) {
        // XOR with a non-zero constant always changes the byte, whatever the demo holds there.
        source[static_cast<std::size_t>(region::ScreenRecordOffset(screen) + 5)] ^= 0x11;
        source[static_cast<std::size_t>(region::ScreenRecordOffset(screen) + 30)] ^= 0x22;
    }
    source[region::kStartScreen] = 7;
    const fs::path sourceImage = temp_.file("source.nes");
    WriteFileBytes(sourceImage, source);
    const fs::path folder = temp_.file("hack");
    ASSERT_EQ(RunTool({"export-all", Arg(sourceImage), Arg(folder)}).exitCode, 0);
    // The folder is read once, outside the lambda, so each repeated run only edits the image.
    const GameFolderImport contents = ReadGameFolder(folder.string());
    FailEveryWriteInTurn(image_, [&] {
        EditImageFile(image_.string(), {"dunmora-tool", "import-all of hack"},
                      [&](RomImage& rom) { ApplyGameFolder(rom, contents); });
    });
}

TEST_F(JournalTool, ARestoreStoppedAtAnyWriteIsWholeOnceTheToolLooks) {
    // Two entries, so that restoring to before entry 1 changes bytes in two places.
    ASSERT_EQ(RunTool({"set-end", Arg(image_), "9"}).exitCode, 0);
    ASSERT_EQ(RunTool({"set-start", Arg(image_), "12"}).exitCode, 0);
    FailEveryWriteInTurn(image_, [&] { RestoreImage(image_.string(), 1, true, "dunmora-tool"); });
}

} // namespace
