// The four buttons that move a screen through the exchange files: its tiles as a map file, and
// its text, palettes, item and enemies as a TPIE file. The exports write the document. An import
// reads its whole file, converts every value and reads every picture it will show before the
// document or the window changes, so a file that fails anywhere changes nothing; then it asks
// for the screen to be saved into the image and reloaded, which the window does
// (screenImported), also when the user cancelled the dialog.
#pragma once

#include "rom/ScreenRecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

struct PanelContext;
class PictureBox;
class QPushButton;
class WindowOrder;

// The boxes an import shows its pictures in.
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
    ExchangePanel(PanelContext& context, const ExchangeView& view);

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

    PanelContext& context_;
    ExchangeView view_;
    QList<QPushButton*> buttons_;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
