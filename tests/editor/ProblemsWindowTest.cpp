#include "editor/ProblemsWindow.h"

#include "EditorWindowTest.h"
#include "rom/RegionMap.h"

#include <QLabel>
#include <QTreeWidget>

namespace {

constexpr int kItemIdByte = 48;
constexpr std::uint8_t kTileWithoutPicture = 0xEE;

class ProblemsWindowTest : public EditorWindowTest {
protected:
    void SetUp() override {
        image_ = start_.writeDemoImage();
        bytes_ = ReadFileBytes(image_);
        // A tile without a picture on screen 9: a finding whose load stops with a message.
        setByte(region::ScreenRecordOffset(9), kTileWithoutPicture);
        ASSERT_TRUE(showActiveWindow());
    }
    void setByte(std::int32_t offset, std::uint8_t value) {
        bytes_[static_cast<std::size_t>(offset)] = value;
        WriteFileBytes(image_, bytes_);
    }
    QTreeWidget* list() const { return window_->problems().list(); }
    // The row of the first finding about that place and field.
    QTreeWidgetItem* row(const QString& where, const QString& field) const {
        for (int index = 0; index < list()->topLevelItemCount(); ++index) {
            QTreeWidgetItem* item = list()->topLevelItem(index);
            if (item->text(0) == where && item->text(1) == field) {
                return item;
            }
        }
        return nullptr;
    }
    void doubleClick(QTreeWidgetItem* item) const {
        const QRect place = list()->visualItemRect(item);
        // As the system sends it: a click, then the second press as a double-click.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, place.center());
    }

    std::filesystem::path image_;
    std::vector<std::uint8_t> bytes_;
};

TEST_F(ProblemsWindowTest, F8ListsTheImagesFindingsAndADoubleClickLoadsAsReloadWould) {
    openImage(image_);
    // Also from an emptied number field: F8 runs no field's key-down check.
    control<QLineEdit>(QStringLiteral("pal1"))->setFocus();
    setText(QStringLiteral("pal1"), QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_->problems()));
    EXPECT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join('\n').toStdString();

    QTreeWidgetItem* finding = row(QStringLiteral("экран 9"), QStringLiteral("тайлы"));
    ASSERT_NE(finding, nullptr);
    EXPECT_EQ(finding->text(2), QStringLiteral("EE (клетка 1)"));
    EXPECT_EQ(finding->text(3),
              QStringLiteral("коды тайлов без картинки в graph/: EE (клетка 1); загрузка "
                             "остановится на клетке 1"));
    EXPECT_TRUE(window_->problems().statusLine()->text().startsWith(
        QString::number(list()->topLevelItemCount()) + QLatin1Char(' ')));
    doubleClick(finding);
    EXPECT_EQ(window_->document().recordOffset(), region::ScreenRecordOffset(9));
    EXPECT_EQ(text(QStringLiteral("Edit1")), QStringLiteral("9"));
    ASSERT_EQ(dialogs_.messages.size(), 1);

    setText(QStringLiteral("Edit1"), QStringLiteral("9"));
    click(QStringLiteral("Button1"));
    ASSERT_EQ(dialogs_.messages.size(), 2);
    EXPECT_EQ(dialogs_.messages[0], dialogs_.messages[1]);
}

TEST_F(ProblemsWindowTest, ASaveReadsTheImageAgain) {
    openImage(image_);
    window_->problems().show();
    ASSERT_EQ(row(QStringLiteral("экран 12"), QStringLiteral("номер вещи")), nullptr);
    // Another program changes the image; the next save shows what it did.
    setByte(region::ScreenRecordOffset(12) + kItemIdByte, 0x30);
    click(QStringLiteral("Button5"));
    EXPECT_NE(row(QStringLiteral("экран 12"), QStringLiteral("номер вещи")), nullptr);
}

// With --language en the findings read as dunmora-tool validate prints them.
TEST_F(ProblemsWindowTest, TheFindingsComeInTheInterfaceLanguage) {
    window_.reset();
    makeWindow(MainWindow::kEnglish);
    window_->show();
    openImage(image_);
    window_->problems().show();
    const QTreeWidgetItem* finding = row(QStringLiteral("screen 9"), QStringLiteral("tiles"));
    ASSERT_NE(finding, nullptr);
    EXPECT_EQ(finding->text(3), QStringLiteral("tile codes without a picture in graph/: EE (cell "
                                               "1); the editor's load stops at cell 1"));
}

} // namespace
