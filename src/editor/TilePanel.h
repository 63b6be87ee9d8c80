// The screen grid and the tile picker: the 48 cells that show the current
// screen's tiles, the hidden table that records their codes for saving, the 176
// tiles to paint with, and the two frames that mark the selected cell and the
// tile picked last.
#pragma once

#include "document/DocumentChange.h"
#include "rom/ScreenRecord.h"
#include "rules/TileArea.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PanelContext;
class PictureBox;
class QImage;
class ScreenEditor;
class QPushButton;
class StringTable;
class WindowOrder;

class TilePanel : public QObject, private DocumentObserver {
    Q_OBJECT

public:
    explicit TilePanel(PanelContext& context);
    ~TilePanel() override;

    // Loads the code's picture into the cell, then records the code; a picture that fails to load
    // stops it before either changes.
    void ShowTileCode(int cell, std::uint8_t code);
    // The hidden table takes the document's counts and cells.
    void ShowTable();
    void FillTilePicker();
    // The cells start with the picture of code 0 while their recorded codes stay empty.
    void ShowDefaultCells();
    void HideFrames();
    // What a cell shows for a code whose picture cannot be read.
    enum class MissingPicture {
        // The failure stops the showing, for the user to learn of it.
        Stops,
        // An empty cell: the end-screen routine's bytes over the shown record are no tiles.
        ShowsBlank,
    };
    // After the document's tiles changed other than by a load (a step undone or redone, a record
    // written over): the cells whose codes differ from the screen shown read their pictures.
    void ShowTileChanges(const ScreenDocument& shown,
                         MissingPicture missing = MissingPicture::Stops);

    int selectedCell() const { return selectedCell_; }
    // The selected cells: the selected cell alone after a click, or a rectangle a drag, Shift or
    // the keys made, which holds the selected cell at a corner. Empty while no cell is selected.
    std::optional<CellRect> selection() const;
    // Cells 0..47: the selected cell becomes anchor (the red frame moves there) and the
    // selection the rectangle from it to other.
    void selectCells(int anchor, int other);
    // The tile of the picker clicked last, which the green frame marks; none before the first.
    std::optional<std::uint8_t> brush() const { return brush_; }
    // A code with a picker becomes the brush and the green frame moves to its picker; false,
    // leaving both, for a code without one (176..255).
    bool takeBrush(std::uint8_t code);
    // Paints the cells (0..47) with a code as one step: a code with a picker shows the picker's
    // picture, any other the picture its file holds.
    void paintCells(const std::vector<int>& cells, std::uint8_t code, const std::string& step);
    struct CellCode {
        int cell;
        std::uint8_t code;
    };
    // Every picture is read before the first cell changes, so a missing one changes nothing.
    void paintCodes(const std::vector<CellCode>& codes, const std::string& step);
    // The corner of the selection opposite the selected cell, 0..47.
    int selectionEnd() const { return selectionEnd_ - 1; }

    PictureBox* cell(int n) const;
    StringTable* table() const { return mapTable_; }
    PictureBox* picker(int k) const;

    // Image1Click .. Image48Click.
    void ImageClick(int n);
    // Pic1Click .. Pic176Click.
    void PicClick(int k);
    void Button10Click();

signals:
    // The selected cell or the selection changed.
    void selectionChanged();

private:
    void showTableCell(int cell);

    // The table follows every change of the tiles but a load's, which fills it itself; the cells
    // read their pictures only where nothing drew them: a step undone or redone, a record
    // written over.
    void documentChanged(const DocumentChange& change) override;

    ScreenEditor& editor_;
    PictureBox* red_;
    PictureBox* green_;
    StringTable* mapTable_;
    // Image1..Image48 and Pic1..Pic176 by number, so a load does not search the panel per cell.
    std::array<PictureBox*, ScreenRecord::kTileCount> cells_{};
    std::array<PictureBox*, 176> pickers_{};
    int selectedCell_ = 0;
    // The corner of the selection opposite the selected cell, 1..48.
    int selectionEnd_ = 0;
    std::optional<std::uint8_t> brush_;

public:
    // The frames, cells and pickers in their layers, and Clear screen's tab stop.
    void reportWindowOrder(WindowOrder& order) const;

private:
    QPushButton* clearScreenButton_ = nullptr;
};
