/*
 * Builds each enemy row's two labels, its "<<<" and ">>>" buttons and its picture box from one
 * layout table. It keeps the row's picture and the placement grid's marker showing the id that the
 * document holds. The buttons change that id through ScreenEditor inside a named gesture and then
 * reload both pictures. SetLoadedId only sets the id, so callers show the result through
 * ShowPictures or ShowMarkerPicture. Each picture path is EnemyPicturePath of the id as hex text.
 */
#include "objects/EnemySlots.h"

#include "document/ScreenEditor.h"
#include "rom/HexText.h"
#include "rom/PicturePaths.h"
#include "ui/Controls.h"
#include "ui/ErrorGuard.h"
#include "ui/PanelContext.h"
#include "ui/PictureBox.h"
#include "ui/WindowOrder.h"

#include <QPushButton>

namespace {

// Holds only what differs between rows: the controls' object names, the untranslated captions and
// the vertical positions. The constructor gives every row the same x positions and sizes.
struct RowLayout {
    const char* down;
    const char* up;
    const char* picture;
    const char* slotLabel;
    const char* slotCaption;
    const char* destinationLabel;
    const char* destinationCaption;
    int labelTop;
    int buttonTop;
    int pictureTop;
};

// QT_TRANSLATE_NOOP only marks the captions for the "EnemySlots" context; tr() in the constructor
// translates them.
const RowLayout kLayout[EnemySlots::kEnemyCount] = {
    {"Button11", "Button12", "Enemy1", "Label5", QT_TRANSLATE_NOOP("EnemySlots", "Enemy 1:"),
     "Label6", QT_TRANSLATE_NOOP("EnemySlots", "Enemy 1 destination"), 362, 376, 373},
    {"Button15", "Button16", "Enemy2", "Label7", QT_TRANSLATE_NOOP("EnemySlots", "Enemy 2:"),
     "Label8", QT_TRANSLATE_NOOP("EnemySlots", "Enemy 2 destination"), 403, 417, 414},
    {"Button19", "Button20", "Enemy3", "Label9", QT_TRANSLATE_NOOP("EnemySlots", "Enemy 3:"),
     "Label10", QT_TRANSLATE_NOOP("EnemySlots", "Enemy 3 destination"), 443, 457, 455},
    {"Button23", "Button24", "Enemy4", "Label11", QT_TRANSLATE_NOOP("EnemySlots", "Enemy 4:"),
     "Label12", QT_TRANSLATE_NOOP("EnemySlots", "Enemy 4 destination"), 485, 499, 496},
};

// The ">>>" button stops at this id and "<<<" stops at 0, so clicks only reach ids 0..15.
// SetLoadedId takes any byte.
constexpr std::int32_t kLastPickableId = 15;

} // namespace

EnemySlots::EnemySlots(PanelContext& context, const std::array<PictureBox*, kEnemyCount>& markers)
    : editor_(context.editor) {
    QWidget* panel = context.panel;
    for (int enemy = 0; enemy < kEnemyCount; ++enemy) {
        const RowLayout& layout = kLayout[enemy];
        Row& row = rows_[enemy];
        MakeLabel(panel, QString::fromLatin1(layout.slotLabel), tr(layout.slotCaption), 8,
                  layout.labelTop);
        MakeLabel(panel, QString::fromLatin1(layout.destinationLabel),
                  tr(layout.destinationCaption), 176, layout.labelTop);
        auto* down = MakeButton(panel, QString::fromLatin1(layout.down), QStringLiteral("<<<"),
                                QRect(8, layout.buttonTop, 57, 25));
        row.picture = MakePictureBox(panel, QString::fromLatin1(layout.picture),
                                     QRect(69, layout.pictureTop, 32, 32), true);
        auto* up = MakeButton(panel, QString::fromLatin1(layout.up), QStringLiteral(">>>"),
                              QRect(104, layout.buttonTop, 59, 25));
        // The markers are not created here; each row only keeps the marker it was given.
        row.marker = markers[enemy];
        downButtons_[enemy] = down;
        upButtons_[enemy] = up;

        // Each lambda captures enemy by value, so every button pair acts on its own row.
        connect(down, &QPushButton::clicked, this,
                context.guard.wrap([this, enemy] { IdDownClick(enemy); }));
        connect(up, &QPushButton::clicked, this,
                context.guard.wrap([this, enemy] { IdUpClick(enemy); }));
    }
}

// Before any document is loaded, every picture and marker shows the picture for id text "0".
void EnemySlots::ShowStartupPictures() {
    for (const Row& row : rows_) {
        row.picture->loadPicture(QString::fromStdString(EnemyPicturePath("0")));
    }
    for (const Row& row : rows_) {
        row.marker->loadPicture(QString::fromStdString(EnemyPicturePath("0")));
    }
}

void EnemySlots::SetLoadedId(int enemy, std::uint8_t enemyId) {
    editor_.setEnemyId(enemy, enemyId);
}

void EnemySlots::ShowPictures() {
    for (int enemy = 0; enemy < kEnemyCount; ++enemy) {
        rows_[enemy].picture->loadPicture(PicturePath(enemy));
    }
}

void EnemySlots::ShowMarkerPicture(int enemy) {
    rows_[enemy].marker->loadPicture(PicturePath(enemy));
}

void EnemySlots::IdDownClick(int enemy) {
    // The gesture lives until the handler returns, so the id change falls within it. For row index
    // 1 its name is "previous enemy 2".
    const ScreenEditor::Gesture step(editor_, "previous enemy " + std::to_string(enemy + 1));
    const std::int32_t id = editor_.document().enemyId(enemy);
    // At id 0 nothing changes, but both pictures are still reloaded.
    if (id > 0) {
        editor_.setEnemyId(enemy, static_cast<std::uint8_t>(id - 1));
    }
    ShowRowPictures(enemy);
}

void EnemySlots::IdUpClick(int enemy) {
    const ScreenEditor::Gesture step(editor_, "next enemy " + std::to_string(enemy + 1));
    const std::int32_t id = editor_.document().enemyId(enemy);
    // At kLastPickableId nothing changes, but both pictures are still reloaded.
    if (id < kLastPickableId) {
        editor_.setEnemyId(enemy, static_cast<std::uint8_t>(id + 1));
    }
    ShowRowPictures(enemy);
}

QString EnemySlots::PicturePath(int enemy) const {
    return QString::fromStdString(
        EnemyPicturePath(IntToHexText(editor_.document().enemyId(enemy))));
}

void EnemySlots::ShowRowPictures(int enemy) {
    rows_[enemy].picture->loadPicture(PicturePath(enemy));
    rows_[enemy].marker->loadPicture(PicturePath(enemy));
}

void EnemySlots::reportWindowOrder(WindowOrder& order) const {
    // Each row's "<<<" and ">>>" come first in its five tab numbers.
    constexpr int kFirstRowTab = 18;
    constexpr int kRowTabs = 5;
    for (int enemy = 0; enemy < kEnemyCount; ++enemy) {
        // Row index 2 gets tab 28 for "<<<" and tab 29 for ">>>"; its numbers 30..32 are not added
        // here.
        order.addTabStop(kFirstRowTab + kRowTabs * enemy, downButtons_[enemy]);
        order.addTabStop(kFirstRowTab + kRowTabs * enemy + 1, upButtons_[enemy]);
        order.addPicture(WindowOrder::Layer::EnemyPictures, enemy, rows_[enemy].picture);
    }
}
