#include "exchange/ExchangePanel.h"

#include "document/ScreenEditor.h"
#include "exchange/ExchangeText.h"
#include "formats/ExchangeFile.h"
#include "formats/MapTable.h"
#include "formats/ScreenExchange.h"
#include "formats/TileClipText.h"
#include "formats/TpieFile.h"
#include "rom/EditorError.h"
#include "rom/HexText.h"
#include "rom/PicturePaths.h"
#include "ui/Controls.h"
#include "ui/DialogFilter.h"
#include "ui/ErrorGuard.h"
#include "ui/PanelContext.h"
#include "ui/PictureBox.h"
#include "ui/PictureFile.h"
#include "ui/SaveRefusal.h"
#include "ui/UserDialogs.h"
#include "ui/WindowOrder.h"

#include <QImage>
#include <QPushButton>

namespace {

QImage Picture(const std::string& path) {
    return LoadBitmapPicture(QString::fromStdString(path));
}

// The window keeps the low 8 bits of what a file gives, as its save does; invalid hex text is 0.
std::uint8_t ByteOfHexText(const std::string& text) {
    return static_cast<std::uint8_t>(HexTextToInt(text) & 0xFF);
}

// A line as the field that takes it would hold it.
std::string FieldText(const std::string& line) {
    return DecodeExchangeLine(line).toStdString();
}

// What Save screen would refuse or fail to convert stops the import before anything changes.
void CheckSaveable(const ScreenDocument& imported) {
    RefuseUnlessSaveable(imported);
    imported.recordToSave();
}

ExchangeView ViewOn(const QWidget* panel) {
    const auto box = [panel](const QString& name) {
        auto* found = panel->findChild<PictureBox*>(name, Qt::FindDirectChildrenOnly);
        if (found == nullptr) {
            throw EditorError("no picture box " + name.toStdString() + " on the panel");
        }
        return found;
    };
    ExchangeView view;
    for (int n = 1; n <= ExchangeView::kCellCount; ++n) {
        view.cells[static_cast<std::size_t>(n - 1)] = box(QStringLiteral("Image%1").arg(n));
    }
    for (int enemy = 1; enemy <= ExchangeView::kEnemyCount; ++enemy) {
        const auto at = static_cast<std::size_t>(enemy - 1);
        view.enemyPictures[at] = box(QStringLiteral("Enemy%1").arg(enemy));
        view.enemyMarkers[at] = box(QStringLiteral("En%1").arg(enemy));
    }
    view.itemPicture = box(QStringLiteral("items"));
    view.itemMarker = box(QStringLiteral("selit"));
    return view;
}

} // namespace

ExchangePanel::ExchangePanel(PanelContext& context)
    : context_(context), view_(ViewOn(context.panel)) {
    struct Design {
        const char* name;
        const char* caption;
        const char* hint;
        QRect geometry;
        void (ExchangePanel::*handler)();
    };
    const Design buttons[] = {
        {"Button27", QT_TR_NOOP("Export map"), QT_TR_NOOP("Export the current screen map"),
         QRect(434, 544, 65, 25), &ExchangePanel::Button27Click},
        {"Button28", QT_TR_NOOP("Import map"),
         QT_TR_NOOP("Import & Save the map to a current screen"), QRect(503, 544, 65, 25),
         &ExchangePanel::Button28Click},
        {"Button33", QT_TR_NOOP("Export T/P/I/E"), QT_TR_NOOP("Export Text/Palette/Item/Enemies"),
         QRect(572, 544, 82, 25), &ExchangePanel::Button33Click},
        {"Button34", QT_TR_NOOP("Import T/P/I/E"),
         QT_TR_NOOP("Import & Save Text/Palette/Item/Enemies to a current screen"),
         QRect(658, 544, 82, 25), &ExchangePanel::Button34Click},
    };
    for (const Design& design : buttons) {
        QPushButton* button = MakeButton(context.panel, QLatin1String(design.name),
                                         tr(design.caption), design.geometry);
        button->setToolTip(tr(design.hint));
        button->setEnabled(false);
        buttons_ << button;
        const auto handler = design.handler;
        connect(button, &QPushButton::clicked, this,
                context.guard.wrap([this, handler] { (this->*handler)(); }));
    }
}

void ExchangePanel::Button27Click() {
    // The save dialog of the map file speaks English in both interface languages.
    const auto chosen = askForFileToSave(QStringLiteral(" Please, save map file..."),
                                         QStringLiteral("Map files|*.map"), QStringLiteral("map"));
    if (!chosen) {
        return;
    }
    WriteExchangeFile(PathForFiles(*chosen), context_.editor.document().mapFileBytes());
}

void ExchangePanel::Button28Click() {
    const auto chosen = askForFileToOpen(tr(" Please, open map file..."), tr("Map files|*.map"));
    if (chosen) {
        importMap(*chosen);
    }
    emit screenImported();
}

void ExchangePanel::Button33Click() {
    const auto chosen =
        askForFileToSave(tr(" Please, save Text/Palette/Item/Enemies file..."),
                         tr("Text/Palette/Item/Enemies files|*.tpie"), QStringLiteral("tpie"));
    if (!chosen) {
        return;
    }
    WriteExchangeFile(PathForFiles(*chosen), WriteTpieFile(context_.editor.document().tpieLines()));
}

void ExchangePanel::Button34Click() {
    const auto chosen = askForFileToOpen(tr(" Please, open Text/Palette/Item/Enemies file..."),
                                         tr("Text/Palette/Item/Enemies files|*.tpie"));
    if (chosen) {
        importTpie(*chosen);
    }
    emit screenImported();
}

// The pictures are found relative to the start directory, so it is current again after every
// dialog, whichever folder the file came from.
std::optional<QString> ExchangePanel::askForFileToSave(const QString& title,
                                                       const QString& pipeFilter,
                                                       const QString& defaultSuffix) {
    const auto chosen = context_.dialogs.chooseFileToSave(context_.panel->window(), title,
                                                          QtFileFilter(pipeFilter), defaultSuffix);
    context_.startFolder.Enter();
    return chosen;
}

std::optional<QString> ExchangePanel::askForFileToOpen(const QString& title,
                                                       const QString& pipeFilter) {
    const auto chosen = context_.dialogs.chooseFileToOpen(context_.panel->window(), title,
                                                          QtFileFilter(pipeFilter));
    context_.startFolder.Enter();
    return chosen;
}

void ExchangePanel::importMap(const QString& path) {
    applyImport(
        prepareMap({context_.editor.document(), {}, {}}, ReadExchangeFile(PathForFiles(path))));
}

void ExchangePanel::importTpie(const QString& path) {
    applyImport(
        prepareTpie({context_.editor.document(), {}, {}}, ReadExchangeFile(PathForFiles(path))));
}

std::string ExchangePanel::screenText() const {
    const ScreenDocument& document = context_.editor.document();
    return WriteScreenText({document.mapFileBytes(), WriteTpieFile(document.tpieLines())});
}

// Both files are read, checked and their pictures read before the shown screen changes; the
// screen is not saved, Save screen does that.
void ExchangePanel::pasteScreen(std::string_view text) {
    const ScreenText screen = ReadScreenText(text);
    applyImport(prepareTpie(prepareMap({context_.editor.document(), {}, {}}, screen.mapFile),
                            screen.tpieFile));
}

// The cells the file holds in row 0 replace the tiles; every cell then shows the picture its
// table entry names, which must exist before anything is shown.
ExchangePanel::PreparedImport ExchangePanel::prepareMap(PreparedImport import,
                                                        std::string_view bytes) {
    const MapTable table = ReadMapTable(bytes);
    const PictureLookupScope lookup;
    ScreenDocument& imported = import.document;
    imported.takeTableShape(table);
    std::array<QImage, ExchangeView::kCellCount> pictures;
    for (int column = 0; column < ExchangeView::kCellCount; ++column) {
        const bool fromFile = column < table.columns;
        const std::string text =
            fromFile ? FieldText(table.cell(column, 0)) : imported.tableCellText(column, 0);
        pictures[static_cast<std::size_t>(column)] = Picture(TilePicturePathForText(text));
        if (fromFile) {
            imported.setTile(column, ByteOfHexText(text));
        }
    }
    import.cells = pictures;
    return import;
}

// Each enemy's panel picture and marker come from its new id; the item's two pictures from the
// item picker, which the import leaves where it was, as the id buttons do. The file passes the
// checks of dunmora-tool import-tpie first: a value that is no byte is refused with its line,
// its text and the range, and nothing changes; every byte 0..255 is taken as it stands.
ExchangePanel::PreparedImport ExchangePanel::prepareTpie(PreparedImport import,
                                                         std::string_view bytes) {
    ImportScreenTpie(ScreenRecord{}, bytes);
    const TpieLines lines = ReadTpieFile(bytes);
    const PictureLookupScope lookup;
    ScreenDocument& imported = import.document;
    imported.setText(DocumentText::Message, FieldText(lines[kTpieMessage]));
    imported.setText(DocumentText::Palette1, FieldText(lines[kTpiePalette1]));
    imported.setText(DocumentText::Palette2, FieldText(lines[kTpiePalette2]));
    for (int slot = 0; slot <= ExchangeView::kEnemyCount; ++slot) {
        imported.setText(PositionText(slot),
                         FieldText(lines[kTpieItemPosition + static_cast<std::size_t>(slot)]));
    }
    ObjectPictures pictures;
    for (int enemy = 0; enemy < ExchangeView::kEnemyCount; ++enemy) {
        const auto at = static_cast<std::size_t>(enemy);
        const std::string id = FieldText(lines[kTpieEnemy1Id + at]);
        pictures.enemies[at] = Picture(EnemyPicturePath(id));
        imported.setEnemyId(enemy, ByteOfHexText(id));
    }
    imported.setItemId(ByteOfHexText(FieldText(lines[kTpieItemId])));
    pictures.item = Picture(ItemPicturePath(IntToHexText(imported.itemPickerIndex())));
    import.objects = pictures;
    return import;
}

void ExchangePanel::applyImport(const PreparedImport& import) {
    CheckSaveable(import.document);
    context_.editor.importScreen(import.document);
    if (import.cells) {
        for (int column = 0; column < ExchangeView::kCellCount; ++column) {
            view_.cells[static_cast<std::size_t>(column)]->setPicture(
                (*import.cells)[static_cast<std::size_t>(column)]);
        }
    }
    if (import.objects) {
        for (std::size_t enemy = 0; enemy < ExchangeView::kEnemyCount; ++enemy) {
            view_.enemyPictures[enemy]->setPicture(import.objects->enemies[enemy]);
            view_.enemyMarkers[enemy]->setPicture(import.objects->enemies[enemy]);
        }
        view_.itemPicture->setPicture(import.objects->item);
        view_.itemMarker->setPicture(import.objects->item);
    }
}

void ExchangePanel::reportWindowOrder(WindowOrder& order) const {
    // Export map, Import map, Export T/P/I/E, Import T/P/I/E.
    constexpr int kTabs[] = {39, 40, 49, 50};
    for (int i = 0; i < buttons_.size(); ++i) {
        order.addTabStop(kTabs[i], buttons_[i]);
    }
}
