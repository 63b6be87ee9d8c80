/*
 * Adds level-editing tools to the screen grid by filtering the events of its cell widgets and of
 * an invisible focus widget laid over them. Mouse presses and moves choose between selection,
 * brush painting and fill, while keys move or extend the selection and drive the clipboard. Every
 * change goes through TilePanel's paint calls with a step description. A Ctrl+drag keeps a
 * ScreenEditor::Gesture open in brushDrag_ from press to release, so its many paints become one
 * step. Results and refusals go to the status line.
 */
#include "editor/GridTools.h"

#include "document/ScreenEditor.h"
#include "editor/TilePanel.h"
#include "exchange/ExchangePanel.h"
#include "formats/TileClipText.h"
#include "rom/HexText.h"
#include "rules/TileArea.h"
#include "ui/ErrorGuard.h"
#include "ui/PanelContext.h"
#include "ui/PictureBox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <set>

namespace {

const QString kTilesType = QStringLiteral("application/x-dunmora-tiles");
const QString kScreenType = QStringLiteral("application/x-dunmora-screen");

// Our own type beside plain text: another editor window reads ours, anything else the text.
void PutOnClipboard(const QString& type, const std::string& text) {
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    auto* data = new QMimeData;
    const QByteArray bytes = QByteArray::fromStdString(text);
    data->setData(type, bytes);
    data->setText(QString::fromStdString(text));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::string FromClipboard(const QString& type) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // An empty clipboard yields an empty text; our own type wins over plain text when both are
    // present.
    if (data == nullptr) {
        return {};
    }
    if (data->hasFormat(type)) {
        return data->data(type).toStdString();
    }
    return data->text().toStdString();
}

} // namespace

// The gesture opens on construction and lives as long as the drag does. painted starts with the
// pressed cell, so the drag never repaints it.
struct GridTools::BrushDrag {
    BrushDrag(ScreenEditor& editor, int cell)
        : gesture(editor, "paint with the brush"), painted{cell}, last(cell) {}
    ScreenEditor::Gesture gesture;
    std::set<int> painted;
    // The cell the pointer was last over.
    int last;
};

GridTools::GridTools(PanelContext& context, TilePanel& tiles, ExchangePanel& exchange)
    : QObject(context.panel), context_(context), tiles_(tiles), exchange_(exchange) {
    QWidget* panel = context.panel;
    grid_ = new QWidget(panel);
    grid_->setObjectName(QStringLiteral("ScreenGrid"));
    // The focus widget covers the bounding rectangle of the first and last cells; TilePanel
    // numbers its cells 1..kGridCells.
    grid_->setGeometry(tiles_.cell(1)->geometry().united(tiles_.cell(kGridCells)->geometry()));
    // It lets every click through to the cells beneath and lies under them, so it never takes a
    // press itself; cellMouseEvent gives it the focus on each press instead.
    grid_->setAttribute(Qt::WA_TransparentForMouseEvents);
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->lower();
    grid_->installEventFilter(this);
    status_ = new QLabel(panel);
    status_->setObjectName(QStringLiteral("StatusLine"));
    status_->setGeometry(288, 371, 528, 13);
    status_->lower();
    for (int n = 1; n <= kGridCells; ++n) {
        tiles_.cell(n)->installEventFilter(this);
    }
    connect(&tiles_, &TilePanel::selectionChanged, this, &GridTools::showSelection);
    showSelection();
}

GridTools::~GridTools() = default;

std::optional<int> GridTools::cellAt(QPoint onPanel) const {
    for (int cell = 0; cell < kGridCells; ++cell) {
        if (tiles_.cell(cell + 1)->geometry().contains(onPanel)) {
            return cell;
        }
    }
    return std::nullopt;
}

// Only key presses on the focus widget are handled. Cell widgets are numbered from 1, while the
// tools count cells from 0.
bool GridTools::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_) {
        return event->type() == QEvent::KeyPress && gridKey(*static_cast<QKeyEvent*>(event));
    }
    for (int n = 1; n <= kGridCells; ++n) {
        if (watched == tiles_.cell(n)) {
            return cellMouseEvent(n - 1, event);
        }
    }
    return false;
}

bool GridTools::cellMouseEvent(int cell, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // While a button is held, Qt sends moves and the release to the cell that took the press. The
    // position is therefore mapped to the panel, so cellAt finds the cell actually under the
    // pointer.
    const QPoint onPanel =
        tiles_.cell(cell + 1)->mapTo(context_.panel, mouse->position().toPoint());
    ErrorGuard& guard = context_.guard;
    if (type == QEvent::MouseButtonPress) {
        grid_->setFocus(Qt::MouseFocusReason);
        const bool control = mouse->modifiers().testFlag(Qt::ControlModifier);
        const bool shift = mouse->modifiers().testFlag(Qt::ShiftModifier);
        if (mouse->button() == Qt::RightButton) {
            guard.run([&] { takeBrushFrom(cell); });
            return true;
        }
        if (mouse->button() != Qt::LeftButton) {
            return false;
        }
        if (control && shift) {
            guard.run([&] { fillFrom(cell); });
            return true;
        }
        if (control) {
            guard.run([&] { paintWithBrush(cell); });
            return true;
        }
        if (shift) {
            // selectedCell is 1-based, with 0 for none; without a selection, a Shift+click selects
            // just the clicked cell.
            const int from = tiles_.selectedCell() != 0 ? tiles_.selectedCell() - 1 : cell;
            tiles_.selectCells(from, cell);
            return true;
        }
        // A plain press is not consumed, so the cell's own click still selects it or applies the
        // picker; only the drag start is remembered.
        dragFrom_ = cell;
        return false;
    }
    if (type == QEvent::MouseMove) {
        const std::optional<int> over = cellAt(onPanel);
        if (brushDrag_ && over && *over != brushDrag_->last) {
            guard.run([&] {
                std::vector<int> crossed;
                // Cells already painted in this drag are left out, so crossing back over a cell
                // does not paint it twice; each move's paint joins the open gesture's step.
                for (const int passed : CellsOnLine(brushDrag_->last, *over)) {
                    if (brushDrag_->painted.insert(passed).second) {
                        crossed.push_back(passed);
                    }
                }
                brushDrag_->last = *over;
                tiles_.paintCells(crossed, *tiles_.brush(), "paint with the brush");
            });
            return true;
        }
        // The rectangle follows the pointer while the button is held.
        if (dragFrom_ && over && mouse->buttons().testFlag(Qt::LeftButton)) {
            tiles_.selectCells(*dragFrom_, *over);
        }
        return brushDrag_ != nullptr;
    }
    if (mouse->button() != Qt::LeftButton) {
        return false;
    }
    if (brushDrag_) {
        // Closing explicitly lets a view's failure go through the guard instead of out of the
        // gesture's destructor during reset.
        guard.run([&] { brushDrag_->gesture.close(); });
        brushDrag_.reset();
        return true;
    }
    if (dragFrom_) {
        const int from = *dragFrom_;
        dragFrom_.reset();
        // A release on the press's own cell changes nothing here, leaving the plain click's
        // selection as it is.
        if (const std::optional<int> over = cellAt(onPanel); over && *over != from) {
            tiles_.selectCells(from, *over);
        }
    }
    return false;
}

void GridTools::paintWithBrush(int cell) {
    const std::optional<std::uint8_t> brush = tiles_.brush();
    if (!brush) {
        say(tr("No brush yet: click a tile in the picker first."));
        return;
    }
    // The gesture opens before the first paint, so the pressed cell is part of the drag's one
    // step.
    brushDrag_ = std::make_unique<BrushDrag>(context_.editor, cell);
    tiles_.paintCells({cell}, *brush, "paint with the brush");
}

void GridTools::fillFrom(int cell) {
    const std::optional<std::uint8_t> brush = tiles_.brush();
    if (!brush) {
        say(tr("No brush yet: click a tile in the picker first."));
        return;
    }
    // The fill works on a copy of the kGridCells codes read from the document. It paints the whole
    // area in one call, so it is one step named by its size, as "fill 6 cells".
    std::array<std::uint8_t, kGridCells> codes{};
    for (int at = 0; at < kGridCells; ++at) {
        codes[static_cast<std::size_t>(at)] = context_.editor.document().tile(at);
    }
    const std::vector<int> area = FillArea(codes, cell);
    tiles_.paintCells(area, *brush, "fill " + std::to_string(area.size()) + " cells");
    say(tr("Filled %n cell(s).", "", static_cast<int>(area.size())));
}

void GridTools::takeBrushFrom(int cell) {
    const std::uint8_t code = context_.editor.document().tile(cell);
    const QString hex = QString::fromStdString(IntToHexText(code));
    if (tiles_.takeBrush(code)) {
        say(tr("Brush: tile %1.").arg(hex));
    } else {
        say(tr("Tile %1 has no picker; the brush stays as it was.").arg(hex));
    }
}

bool GridTools::gridKey(const QKeyEvent& key) {
    // The keypad flag is dropped so keypad arrows count as plain ones; shift means Shift alone.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    const int selected = tiles_.selectedCell() != 0 ? tiles_.selectedCell() - 1 : 0;
    const auto arrow = [&](int columns, int rows) {
        // With Shift and a selection, the anchor stays on the selected cell and the far corner
        // steps from selectionEnd. Otherwise the cursor moves, and with no selection any arrow
        // selects the first cell through the 1-based ImageClick. Other modifiers leave the key
        // unhandled.
        if (shift && tiles_.selectedCell() != 0) {
            tiles_.selectCells(selected, StepCell(tiles_.selectionEnd(), columns, rows));
        } else if (modifiers == Qt::NoModifier || shift) {
            const int moved = tiles_.selectedCell() != 0 ? StepCell(selected, columns, rows) : 0;
            tiles_.ImageClick(moved + 1);
        } else {
            return false;
        }
        return true;
    };
    ErrorGuard& guard = context_.guard;
    switch (key.key()) {
    case Qt::Key_Left:
        return arrow(-1, 0);
    case Qt::Key_Right:
        return arrow(1, 0);
    case Qt::Key_Up:
        return arrow(0, -1);
    case Qt::Key_Down:
        return arrow(0, 1);
    case Qt::Key_Escape:
        if (tiles_.selectedCell() != 0) {
            tiles_.selectCells(selected, selected);
        }
        return true;
    case Qt::Key_Delete:
        guard.run([this] { deleteTiles(); });
        return true;
    default:
        break;
    }
    // Only Ctrl alone reaches the clipboard keys, so Ctrl+Shift+C and Ctrl+Shift+V are not taken
    // here.
    if (modifiers != Qt::ControlModifier) {
        return false;
    }
    switch (key.key()) {
    case Qt::Key_A:
        tiles_.selectCells(0, kGridCells - 1);
        return true;
    case Qt::Key_C:
        guard.run([this] { copyTiles(); });
        return true;
    case Qt::Key_X:
        guard.run([this] { cutTiles(); });
        return true;
    case Qt::Key_V:
        guard.run([this] { pasteTiles(); });
        return true;
    default:
        return false;
    }
}

void GridTools::copyTiles() {
    const std::optional<CellRect> selection = tiles_.selection();
    if (!selection) {
        say(tr("Select cells first."));
        return;
    }
    TileRows tiles;
    // Rows run top to bottom, and each holds its codes left to right, the shape WriteTileRows
    // writes.
    for (int row = selection->top; row <= selection->bottom; ++row) {
        std::vector<std::uint8_t>& codes = tiles.rows.emplace_back();
        for (int column = selection->left; column <= selection->right; ++column) {
            codes.push_back(context_.editor.document().tile(CellAt(column, row)));
        }
    }
    PutOnClipboard(kTilesType, WriteTileRows(tiles));
    say(tr("Copied %n cell(s).", "", selection->cellCount()));
}

void GridTools::cutTiles() {
    const std::optional<CellRect> selection = tiles_.selection();
    if (!selection) {
        say(tr("Select cells first."));
        return;
    }
    // The cells are copied before being painted with tile 0. The painting is one step named by the
    // count, as "cut 4 cells".
    copyTiles();
    tiles_.paintCells(selection->cells(), 0,
                      "cut " + std::to_string(selection->cellCount()) + " cells");
}

void GridTools::deleteTiles() {
    if (const std::optional<CellRect> selection = tiles_.selection()) {
        tiles_.paintCells(selection->cells(), 0,
                          "delete " + std::to_string(selection->cellCount()) + " cells");
    }
}

// The rectangle's top-left lands on the selected cell; what lies past the screen's edge is cut.
void GridTools::pasteTiles() {
    if (tiles_.selectedCell() == 0) {
        say(tr("Select the cell to paste at first."));
        return;
    }
    const TileRows tiles = ReadTileRows(FromClipboard(kTilesType));
    const int corner = tiles_.selectedCell() - 1;
    std::vector<TilePanel::CellCode> codes;
    for (std::size_t row = 0; row < tiles.rows.size(); ++row) {
        for (std::size_t column = 0; column < tiles.rows[row].size(); ++column) {
            // The corner lies on the grid and the offsets are never negative, so only the right
            // and bottom edges can cut. With the corner in the next-to-last column, a row of three
            // keeps two codes.
            const int x = CellColumn(corner) + static_cast<int>(column);
            const int y = CellRow(corner) + static_cast<int>(row);
            if (x < kGridColumns && y < kGridRows) {
                codes.push_back({CellAt(x, y), tiles.rows[row][column]});
            }
        }
    }
    // The step's name and the status count only the codes that landed on the grid.
    tiles_.paintCodes(codes, "paste " + std::to_string(codes.size()) + " cells");
    say(tr("Pasted %n cell(s).", "", static_cast<int>(codes.size())));
}

void GridTools::copyScreen() {
    PutOnClipboard(kScreenType, exchange_.screenText());
    say(tr("Copied the whole screen."));
}

void GridTools::pasteScreen() {
    exchange_.pasteScreen(FromClipboard(kScreenType));
    say(tr("Pasted a whole screen: Save screen writes it."));
}

// The red frame marks one selected cell; a rectangle of several is outlined on its cells.
void GridTools::showSelection() {
    const std::optional<CellRect> selection = tiles_.selection();
    // A single selected cell gets no outline, as its frame marks it. Every call sets all cells, so
    // an old outline is cleared.
    const bool outlined = selection && selection->cellCount() > 1;
    for (int cell = 0; cell < kGridCells; ++cell) {
        Qt::Edges edges;
        if (outlined && selection->contains(cell)) {
            // Each cell of the rectangle is outlined only on its sides that lie on the rectangle's
            // border.
            edges.setFlag(Qt::LeftEdge, CellColumn(cell) == selection->left);
            edges.setFlag(Qt::RightEdge, CellColumn(cell) == selection->right);
            edges.setFlag(Qt::TopEdge, CellRow(cell) == selection->top);
            edges.setFlag(Qt::BottomEdge, CellRow(cell) == selection->bottom);
        }
        tiles_.cell(cell + 1)->setOutlinedEdges(edges);
    }
}

void GridTools::say(const QString& text) {
    status_->setText(text);
}
