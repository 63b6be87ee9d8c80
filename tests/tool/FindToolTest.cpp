// find through the real tool: every use of a tile, an item and an enemy, as text and JSON.
#include "DemoImage.h"
#include "TempImage.h"
#include "ToolProcess.h"
#include "batch/FindUses.h"
#include "batch/ImageReport.h"
#include "rom/HexText.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rom/ScreenRecord.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

class FindTool : public ::testing::Test {
protected:
    void SetUp() override {
        demo::WriteDemoImage(image_.string());
        const std::vector<std::uint8_t> demo = demo::MakeDemoImage();
        // A code that the demo uses nowhere, for a tile, an item or an enemy alike.
        for (int candidate = 0; candidate < 256; ++candidate) {
            const auto code = static_cast<std::uint8_t>(candidate);
            if (FindUses(demo, UseKind::Tile, code).empty() &&
                FindUses(demo, UseKind::Item, code).empty() &&
                FindUses(demo, UseKind::Enemy, code).empty()) {
                code_ = code;
                break;
            }
        }
        edit(3, [this](ScreenRecord& record) { record.tiles[4] = code_; });
        edit(9, [this](ScreenRecord& record) {
            record.tiles[0] = code_;
            record.tiles[47] = code_;
        });
        edit(12, [this](ScreenRecord& record) { record.itemId = code_; });
        edit(7, [this](ScreenRecord& record) { record.enemyId[1] = code_; });
    }

    void edit(std::int32_t screen, const std::function<void(ScreenRecord&)>& change) {
        ScreenRecord record = *ScreenRecordIn(ReadFileBytes(image_), screen);
        change(record);
        RomImage rom;
        rom.setPath(image_.string());
        RomSession session(rom);
        WriteScreenRecord(rom, region::ScreenRecordOffset(screen), record);
        session.close();
    }
    QString code() const { return QString::fromStdString(IntToHexText(code_)); }

    TempFolder folder_;
    std::filesystem::path image_ = folder_.file("game.nes");
    std::uint8_t code_ = 0;
};

TEST_F(FindTool, ListsEveryUseOfATileAnItemAndAnEnemy) {
    const struct {
        const char* option;
        std::string listed;
    } cases[] = {
        {"--tile", "screen 3 cell 5\nscreen 9 cell 1\nscreen 9 cell 48\n"},
        {"--item", "screen 12 item\n"},
        {"--enemy", "screen 7 enemy 2\n"},
    };
    for (const auto& c : cases) {
        const ToolResult found = RunTool({"find", Arg(image_), c.option, code()});
        EXPECT_EQ(found.exitCode, 0) << c.option << found.err;
        EXPECT_EQ(found.out, c.listed) << c.option;
    }
    const QJsonArray tiles =
        QJsonDocument::fromJson(
            QByteArray::fromStdString(
                RunTool({"find", Arg(image_), "--tile", code().toLower(), "--json"}).out))
            .array();
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(tiles[2].toObject(), (QJsonObject{{"screen", 9}, {"cell", 48}}));
}

TEST_F(FindTool, NoUseExitsWithOneAndBadArgumentsWithTwo) {
    edit(12, [](ScreenRecord& record) { record.itemId = 0; });
    const ToolResult none = RunTool({"find", Arg(image_), "--item", code()});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("no screen uses item " + code().toStdString()), std::string::npos);
    for (const QStringList& arguments :
         {QStringList{"find", Arg(image_)}, QStringList{"find", Arg(image_), "--tile", "1G"},
          QStringList{"find", Arg(image_), "--tile", "100"},
          QStringList{"find", Arg(image_), "--tile", "1", "--enemy", "2"}}) {
        EXPECT_EQ(RunTool(arguments).exitCode, 2) << arguments.join(' ').toStdString();
    }
}

} // namespace
