/*
 * Builds the tile editing area: 48 cells in 8 columns, 176 pickers in 16 columns, two frames that
 * mark the selected cell and the brush, the hidden code table and Clear screen. Clicks pass
 * through the error guard. A cell click selects the cell. A picker click paints the selection as
 * one named step through ScreenEditor::Gesture and takes the brush. Painting sets each cell's
 * picture, records the code with the editor and refreshes that cell's table entry, in that order.
 * As a DocumentObserver the panel redraws the table, and after undo, redo or an overwritten record
 * also the changed cells.
 */
#include "editor/TilePanel.h"

#include "document/ScreenEditor.h"
#include "rom/EditorError.h"
#include "rom/PicturePaths.h"
#include "ui/Controls.h"
#include "ui/ErrorGuard.h"
#include "ui/PanelContext.h"
#include "ui/PictureBox.h"
#include "ui/PictureFile.h"
#include "ui/StringTable.h"
#include "ui/WindowOrder.h"

#include <QImage>
#include <QPushButton>

namespace {

constexpr int kCells = ScreenRecord::kTileCount;
constexpr int kCellColumns = 8;
// Codes 0..175 each have a picker; a code from 176 up is drawn from its file.
constexpr int kPickers = 176;
constexpr int kPickerColumns = 16;
// Boxes are 32 pixels on a 33 pixel pitch. A 34 pixel frame placed one pixel up and left of a box
// rings it. Cell 10, for example, is at column 1, row 1, so its box is at (41, 41) and its frame
// at (40, 40).
constexpr int kPitch = 33;
constexpr int kBoxSize = 32;
constexpr int kFrameSize = 34;
// -100 plus the frame's 34 pixels still ends above and left of the panel, so a frame moved there
// is out of sight.
constexpr int kHiddenFrameCorner = -100;

// Drawn in code rather than read from a file, so the frames never depend on the picture folders.
QImage solidSquare(const QColor& colour) {
    QImage square(kFrameSize, kFrameSize, QImage::Format_RGB32);
    square.fill(colour);
    return square;
}

} // namespace

TilePanel::TilePanel(PanelContext& context) : editor_(context.editor) {
    QWidget* panel = context.panel;
    green_ = MakePictureBox(panel, QStringLiteral("Green"), QRect(272, 232, kFrameSize, kFrameSize),
                            false);
    green_->setPicture(solidSquare(QColor(224, 0, 128)));
    red_ = MakePictureBox(panel, QStringLiteral("Red"), QRect(272, 192, kFrameSize, kFrameSize),
                          false);
    red_->setPicture(solidSquare(QColor(224, 32, 64)));

    // Cells are numbered from 1 as their object names are; the array slot is one less.
    for (int n = 1; n <= kCells; ++n) {
        const int column = (n - 1) % kCellColumns;
        const int row = (n - 1) / kCellColumns;
        PictureBox* box =
            MakePictureBox(panel, QStringLiteral("Image") + QString::number(n),
                           QRect(8 + kPitch * column, 8 + kPitch * row, kBoxSize, kBoxSize), false);
        cells_[static_cast<std::size_t>(n - 1)] = box;
        connect(box, &PictureBox::clicked, this, context.guard.wrap([this, n] { ImageClick(n); }));
    }
    // Pickers start at x 288; picker 17 opens the second row at (288, 41).
    for (int k = 1; k <= kPickers; ++k) {
        const int column = (k - 1) % kPickerColumns;
        const int row = (k - 1) / kPickerColumns;
        PictureBox* box = MakePictureBox(
            panel, QStringLiteral("Pic") + QString::number(k),
            QRect(288 + kPitch * column, 8 + kPitch * row, kBoxSize, kBoxSize), false);
        pickers_[static_cast<std::size_t>(k - 1)] = box;
        connect(box, &PictureBox::clicked, this, context.guard.wrap([this, k] { PicClick(k); }));
    }

    mapTable_ = new StringTable(panel);
    mapTable_->setObjectName(QStringLiteral("StringGrid1"));
    // The table takes the document's shape before any load.
    ShowTable();

    clearScreenButton_ =
        MakeButton(panel, QStringLiteral("Button10"), tr("Clear screen"), QRect(287, 544, 66, 25));
    clearScreenButton_->setToolTip(tr("Clear the current screen"));
    connect(clearScreenButton_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button10Click(); }));
    // The panel observes the editor from here until the destructor detaches it.
    editor_.attach(*this);
}

TilePanel::~TilePanel() {
    editor_.detach(*this);
}

void TilePanel::ShowTileCode(int cell, std::uint8_t code) {
    // cell is 1..48, while the editor and the table count cells from 0.
    this->cell(cell)->loadPicture(QString::fromStdString(TilePicturePath(code)));
    editor_.paintCell(cell - 1, code);
    showTableCell(cell);
}

void TilePanel::ShowTable() {
    const ScreenDocument& document = editor_.document();
    mapTable_->setTableSize(document.tableColumns(), document.tableRows());
    for (int column = 0; column < document.tableColumns(); ++column) {
        for (int row = 0; row < document.tableRows(); ++row) {
            mapTable_->setCellText(column, row,
                                   QString::fromStdString(document.tableCellText(column, row)));
        }
    }
    // For each cell numbered past the column count, showTableCell writes the document's text for
    // column cell-1, row 0. With 48 or more columns this loop does nothing.
    for (int n = document.tableColumns() + 1; n <= kCells; ++n) {
        showTableCell(n);
    }
}

void TilePanel::showTableCell(int cell) {
    mapTable_->setCellText(cell - 1, 0,
                           QString::fromStdString(editor_.document().tableCellText(cell - 1, 0)));
}

void TilePanel::FillTilePicker() {
    for (int k = 1; k <= kPickers; ++k) {
        picker(k)->loadPicture(QString::fromStdString(TilePicturePath(k - 1)));
    }
}

void TilePanel::ShowDefaultCells() {
    for (int n = 1; n <= kCells; ++n) {
        cell(n)->loadPicture(QString::fromStdString(TilePicturePath(0)));
    }
}

void TilePanel::HideFrames() {
    red_->move(kHiddenFrameCorner, kHiddenFrameCorner);
    green_->move(kHiddenFrameCorner, kHiddenFrameCorner);
    // 0 means no cell is selected: selection() returns empty, and the brush is dropped too.
    selectedCell_ = 0;
    selectionEnd_ = 0;
    brush_.reset();
    emit selectionChanged();
}

PictureBox* TilePanel::cell(int n) const {
    // at() throws std::out_of_range for a number outside 1..48 rather than reading past the array.
    return cells_.at(static_cast<std::size_t>(n - 1));
}

PictureBox* TilePanel::picker(int k) const {
    return pickers_.at(static_cast<std::size_t>(k - 1));
}

void TilePanel::ImageClick(int n) {
    selectedCell_ = n;
    selectionEnd_ = n;
    const PictureBox* selected = cell(n);
    // A plain click makes a one-cell selection, since anchor and end are the same.
    red_->move(selected->x() - 1, selected->y() - 1);
    emit selectionChanged();
}

std::optional<CellRect> TilePanel::selection() const {
    if (selectedCell_ == 0) {
        return std::nullopt;
    }
    return CellRect::Between(selectedCell_ - 1, selectionEnd_ - 1);
}

void TilePanel::selectCells(int anchor, int other) {
    // ImageClick moves the red frame and emits once; the end is then set and the signal goes out
    // again for the rectangle.
    ImageClick(anchor + 1);
    selectionEnd_ = other + 1;
    emit selectionChanged();
}

bool TilePanel::takeBrush(std::uint8_t code) {
    // A code from 176 up has no picker to mark, so the brush and the green frame stay as they
    // were.
    if (code >= kPickers) {
        return false;
    }
    brush_ = code;
    const PictureBox* picked = picker(code + 1);
    green_->move(picked->x() - 1, picked->y() - 1);
    return true;
}

// With several cells selected, the picker paints them all as one step.
void TilePanel::PicClick(int k) {
    const PictureBox* picked = picker(k);
    const auto code = static_cast<std::uint8_t>(k - 1);
    // With no cell selected the click only takes the brush. The step name counts the cells of a
    // rectangle, or gives the 1-based cell for one, e.g. "paint cell 5".
    if (const std::optional<CellRect> cells = selection()) {
        paintCells(cells->cells(), code,
                   cells->cellCount() > 1 ? "paint " + std::to_string(cells->cellCount()) + " cells"
                                          : "paint cell " + std::to_string(selectedCell_));
    }
    brush_ = code;
    green_->move(picked->x() - 1, picked->y() - 1);
}

void TilePanel::paintCells(const std::vector<int>& cells, std::uint8_t code,
                           const std::string& step) {
    std::vector<CellCode> codes;
    for (const int at : cells) {
        codes.push_back({at, code});
    }
    paintCodes(codes, step);
}

void TilePanel::paintCodes(const std::vector<CellCode>& codes, const std::string& step) {
    std::vector<QImage> pictures;
    for (const CellCode& painted : codes) {
        // A code with a picker reuses the picker's loaded picture; any other reads its file here,
        // so a missing file throws before the Gesture opens.
        pictures.push_back(painted.code < kPickers ? picker(painted.code + 1)->picture()
                                                   : LoadBitmapPicture(QString::fromStdString(
                                                         TilePicturePath(painted.code))));
    }
    // The Gesture groups every paintCell below into the one named step.
    const ScreenEditor::Gesture paint(editor_, step);
    for (std::size_t at = 0; at < codes.size(); ++at) {
        cell(codes[at].cell + 1)->setPicture(pictures[at]);
        editor_.paintCell(codes[at].cell, codes[at].code);
        showTableCell(codes[at].cell + 1);
    }
}

void TilePanel::Button10Click() {
    // Every cell gets code 0's picture, so a missing picture throws at cell 1 before any code
    // changes.
    const ScreenEditor::Gesture clear(editor_, "clear screen");
    for (int k = 1; k <= kCells; ++k) {
        ShowTileCode(k, 0);
    }
}

void TilePanel::ShowTileChanges(const ScreenDocument& shown, MissingPicture missing) {
    const ScreenDocument& document = editor_.document();
    for (int n = 1; n <= kCells; ++n) {
        // Only cells whose code differs between the shown screen and the document read their
        // picture again.
        if (document.tile(n - 1) == shown.tile(n - 1)) {
            continue;
        }
        const QString path = QString::fromStdString(TilePicturePath(document.tile(n - 1)));
        if (missing == MissingPicture::Stops) {
            cell(n)->loadPicture(path);
        } else {
            // ShowsBlank catches only EditorError and leaves the cell empty; any other exception
            // still propagates.
            try {
                cell(n)->loadPicture(path);
            } catch (const EditorError&) {
                cell(n)->setPicture(QImage());
            }
        }
    }
}

void TilePanel::documentChanged(const DocumentChange& change) {
    if (!change.parts.has(DocumentPart::Tiles)) {
        return;
    }
    // A load fills the table itself as it reads each code.
    if (change.cause != ChangeCause::Load) {
        ShowTable();
    }
    // Undo and redo stop on a missing picture, while an overwritten record shows blanks instead;
    // other causes redraw no cells here.
    switch (change.cause) {
    case ChangeCause::Undo:
    case ChangeCause::Redo:
        ShowTileChanges(change.before);
        break;
    case ChangeCause::RecordOverwritten:
        ShowTileChanges(change.before, MissingPicture::ShowsBlank);
        break;
    default:
        break;
    }
}

void TilePanel::reportWindowOrder(WindowOrder& order) const {
    // The frames take numbers 0 and 1 in their layer; cells and pickers take 1..48 and 1..176 in
    // theirs.
    order.addPicture(WindowOrder::Layer::Frames, 0, green_);
    order.addPicture(WindowOrder::Layer::Frames, 1, red_);
    for (int n = 1; n <= kCells; ++n) {
        order.addPicture(WindowOrder::Layer::Cells, n, cell(n));
    }
    for (int k = 1; k <= kPickers; ++k) {
        order.addPicture(WindowOrder::Layer::TilePicker, k, picker(k));
    }
    constexpr int kButton10Tab = 13;
    order.addTabStop(kButton10Tab, clearScreenButton_);
}
