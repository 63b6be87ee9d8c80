// The four buttons that move a screen through the exchange files: its tiles as a map file, and
// its text, palettes, item and enemies as a TPIE file. The exports write the document. An import
// reads its whole file, converts every value and reads every picture it will show before the
// document or the window changes, so a file that fails anywhere changes nothing; then it asks
// for the screen to be saved into the image and reloaded, which the window does
// (screenImported), also when the user cancelled the dialog.
#pragma once

#include "document/ScreenDocument.h"
#include "rom/ScreenRecord.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>

struct PanelContext;
class PictureBox;
class QPushButton;
class WindowOrder;

// The boxes an import shows its pictures in, found on the panel by their object names: the
// cells, the enemy and item pictures and their markers, which the other panels made first.
struct ExchangeView {
    static constexpr int kCellCount = ScreenRecord::kTileCount;
    static constexpr int kEnemyCount = ScreenRecord::kEnemyCount;

    std::array<PictureBox*, kCellCount> cells{};
    std::array<PictureBox*, kEnemyCount> enemyPictures{};
    std::array<PictureBox*, kEnemyCount> enemyMarkers{};
    PictureBox* itemPicture = nullptr;
    PictureBox* itemMarker = nullptr;
};

class ExchangePanel : public QObject {
    Q_OBJECT

public:
    explicit ExchangePanel(PanelContext& context);

    // The shown screen as clipboard text: its map file, then its T/P/I/E file.
    std::string screenText() const;
    // Replaces the shown screen with one in that text as an import does, without saving it.
    void pasteScreen(std::string_view text);

    QList<QPushButton*> imageButtons() const { return buttons_; }

    // Export map, Import map, Export T/P/I/E, Import T/P/I/E.
    void Button27Click();
    void Button28Click();
    void Button33Click();
    void Button34Click();

signals:
    // The document holds the imported values: show them, Save screen, then Reload screen.
    void screenImported();

private:
    std::optional<QString> askForFileToSave(const QString& title, const QString& pipeFilter,
                                            const QString& defaultSuffix);
    std::optional<QString> askForFileToOpen(const QString& title, const QString& pipeFilter);
    void importMap(const QString& path);
    void importTpie(const QString& path);

    // An import that has read its file and every picture it will show, and changed nothing yet.
    struct ObjectPictures {
        std::array<QImage, ExchangeView::kEnemyCount> enemies;
        QImage item;
    };
    struct PreparedImport {
        ScreenDocument document;
        std::optional<std::array<QImage, ExchangeView::kCellCount>> cells;
        std::optional<ObjectPictures> objects;
    };
    PreparedImport prepareMap(PreparedImport import, std::string_view bytes);
    PreparedImport prepareTpie(PreparedImport import, std::string_view bytes);
    // What Save screen would refuse stops the import here; otherwise the shown screen becomes
    // the imported one in one step, and the boxes show the pictures read.
    void applyImport(const PreparedImport& import);

    PanelContext& context_;
    ExchangeView view_;
    QList<QPushButton*> buttons_;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
