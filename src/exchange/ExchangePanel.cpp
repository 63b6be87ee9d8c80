#include "exchange/ExchangePanel.h"

#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeText.h"
#include "exchange/MapFile.h"
#include "rom/HexText.h"
#include "rom/PicturePaths.h"
#include "ui/Controls.h"
#include "ui/DialogFilter.h"
#include "ui/ErrorGuard.h"
#include "ui/PanelContext.h"
#include "ui/PictureBox.h"
#include "ui/StringTable.h"
#include "ui/UserDialogs.h"
#include "ui/WindowOrder.h"

#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace {

// The table takes each count as soon as it is read, so a later count that fails leaves the
// earlier one set.
class TableReceiver : public MapFileReceiver {
public:
    explicit TableReceiver(StringTable& table) : table_(table) {}

    void SetColumnCount(std::int32_t columns) override {
        table_.setTableSize(columns, table_.tableRows());
    }
    void SetRowCount(std::int32_t rows) override {
        table_.setTableSize(table_.tableColumns(), rows);
    }
    void SetCellText(std::int32_t column, std::int32_t row, std::string text) override {
        table_.setCellText(column, row, DecodeExchangeLine(text));
    }

private:
    StringTable& table_;
};

QString Picture(const std::string& path) {
    return QString::fromStdString(path);
}

} // namespace

ExchangePanel::ExchangePanel(PanelContext& context, const ExchangeControls& controls)
    : context_(context), controls_(controls) {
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
    const StringTable& table = *controls_.tileTable;
    std::vector<std::string> cells;
    for (int column = 0; column < table.tableColumns(); ++column) {
        for (int row = 0; row < table.tableRows(); ++row) {
            cells.push_back(EncodeExchangeLine(table.cellText(column, row)));
        }
    }
    WriteExchangeFile(PathForFiles(*chosen),
                      WriteMapFile(table.tableColumns(), table.tableRows(), cells));
}

void ExchangePanel::Button28Click() {
    const auto chosen = askForFileToOpen(tr(" Please, open map file..."), tr("Map files|*.map"));
    if (chosen) {
        const std::string bytes = ReadExchangeFile(PathForFiles(*chosen));
        TableReceiver receiver(*controls_.tileTable);
        ReadMapFile(bytes, receiver);
        showCellPictures();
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
    TpieLines lines;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        lines[line] = EncodeExchangeLine(controls_.fields[line]->text());
    }
    WriteExchangeFile(PathForFiles(*chosen), WriteTpieFile(lines));
}

void ExchangePanel::Button34Click() {
    const auto chosen = askForFileToOpen(tr(" Please, open Text/Palette/Item/Enemies file..."),
                                         tr("Text/Palette/Item/Enemies files|*.tpie"));
    if (chosen) {
        const TpieLines lines = ReadTpieFile(ReadExchangeFile(PathForFiles(*chosen)));
        for (std::size_t line = 0; line < lines.size(); ++line) {
            controls_.fields[line]->setText(DecodeExchangeLine(lines[line]));
        }
        showImportedObjectPictures();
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

void ExchangePanel::showCellPictures() {
    for (int n = 1; n <= ExchangeControls::kCellCount; ++n) {
        const QString code = controls_.tileTable->cellText(n - 1, 0);
        controls_.cells[n - 1]->loadPicture(
            Picture(TilePicturePathForText(EncodeExchangeLine(code))));
    }
}

// Each enemy's panel picture and marker from its new id; then the item's two pictures from the
// item picker, which the import leaves where it was, as the id buttons do.
void ExchangePanel::showImportedObjectPictures() {
    for (int enemy = 0; enemy < ExchangeControls::kEnemyCount; ++enemy) {
        const QString id = controls_.fields[kTpieEnemy1Id + enemy]->text();
        const QString path = Picture(EnemyPicturePath(EncodeExchangeLine(id)));
        controls_.enemyPictures[enemy]->loadPicture(path);
        controls_.enemyMarkers[enemy]->loadPicture(path);
    }
    const QString picked =
        QString::fromStdString(IntToHexText(FieldNumber(controls_.itemPickerIndex)));
    const QString path = Picture(ItemPicturePath(EncodeExchangeLine(picked)));
    controls_.itemPicture->loadPicture(path);
    controls_.itemMarker->loadPicture(path);
}

void ExchangePanel::reportWindowOrder(WindowOrder& order) const {
    // Export map, Import map, Export T/P/I/E, Import T/P/I/E.
    constexpr int kTabs[] = {39, 40, 49, 50};
    for (int i = 0; i < buttons_.size(); ++i) {
        order.addTabStop(kTabs[i], buttons_[i]);
    }
}
