// The level-editing tools of the screen grid, beside the clicks it had from the start (a click
// selects a cell, a picker paints it): a rectangle dragged or extended with Shift, the keys of
// the focused grid (arrows, Shift+arrows, Ctrl+A, Esc), the brush (Ctrl+click, Ctrl+drag,
// Ctrl+Shift+click fills an area, a right click takes a cell's tile), copy, cut, paste and
// Delete of tiles as text on the clipboard, and copy and paste of the whole screen. Every
// gesture is one step on the edit path.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class ExchangePanel;
class QKeyEvent;
class QLabel;
class QWidget;
struct PanelContext;
class TilePanel;

class GridTools : public QObject {
    Q_OBJECT

public:
    GridTools(PanelContext& context, TilePanel& tiles, ExchangePanel& exchange);
    ~GridTools() override;

    // The widget that holds the keyboard focus for the grid; out of the Tab order.
    QWidget* grid() const { return grid_; }
    QLabel* statusLine() const { return status_; }

    void copyTiles();
    void cutTiles();
    void deleteTiles();
    void pasteTiles();
    void copyScreen();
    void pasteScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The cell (0..47) under a point of the panel, if any.
    std::optional<int> cellAt(QPoint onPanel) const;
    bool cellMouseEvent(int cell, QEvent* event);
    bool gridKey(const QKeyEvent& key);
    void paintWithBrush(int cell);
    void fillFrom(int cell);
    void takeBrushFrom(int cell);
    void showSelection();
    void say(const QString& text);

    PanelContext& context_;
    TilePanel& tiles_;
    ExchangePanel& exchange_;
    QWidget* grid_;
    QLabel* status_;
    // The cell a plain press went down on, while the button is held.
    std::optional<int> dragFrom_;
    // The step a Ctrl+drag paints, open while the button is held.
    struct BrushDrag;
    std::unique_ptr<BrushDrag> brushDrag_;
};
