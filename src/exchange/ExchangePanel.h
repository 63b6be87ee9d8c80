// The four buttons that move a screen through the exchange files: its tiles as a map file, and
// its text, palettes, item and enemies as a TPIE file. An import puts what it read into the
// screen's controls and then asks for the screen to be saved into the image and reloaded, which
// the window does (screenImported), also when the user cancelled the dialog.
#pragma once

#include "exchange/TpieFile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <optional>

struct PanelContext;
class PictureBox;
class QLineEdit;
class QPushButton;
class StringTable;
class WindowOrder;

// The controls of the window that the exchange files read and fill.
struct ExchangeControls {
    static constexpr int kCellCount = 48;
    static constexpr int kEnemyCount = 4;

    StringTable* tileTable = nullptr;
    std::array<PictureBox*, kCellCount> cells{};
    // In the order of the TPIE file's lines.
    std::array<QLineEdit*, kTpieLineCount> fields{};
    std::array<PictureBox*, kEnemyCount> enemyPictures{};
    std::array<PictureBox*, kEnemyCount> enemyMarkers{};
    PictureBox* itemPicture = nullptr;
    PictureBox* itemMarker = nullptr;
    QLineEdit* itemPickerIndex = nullptr;
};

class ExchangePanel : public QObject {
    Q_OBJECT

public:
    ExchangePanel(PanelContext& context, const ExchangeControls& controls);

    QList<QPushButton*> imageButtons() const { return buttons_; }

    // Export map, Import map, Export T/P/I/E, Import T/P/I/E.
    void Button27Click();
    void Button28Click();
    void Button33Click();
    void Button34Click();

signals:
    // Save screen, then Reload screen.
    void screenImported();

private:
    std::optional<QString> askForFileToSave(const QString& title, const QString& pipeFilter,
                                            const QString& defaultSuffix);
    std::optional<QString> askForFileToOpen(const QString& title, const QString& pipeFilter);
    void showCellPictures();
    void showImportedObjectPictures();

    PanelContext& context_;
    ExchangeControls controls_;
    QList<QPushButton*> buttons_;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
