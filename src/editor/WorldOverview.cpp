/*
 * Runs a separate top-level window that reads the image file into a report and has a WorldPicture
 * paint it. A WorldCanvas inside a scroll area shows that picture scaled, with frames drawn over
 * it and a status line below. refresh reads the file again, while documentChanged redraws from the
 * report read last, so an edit to the shown screen costs no file read. draw updates the picture,
 * repaints only the screens that changed, sets the start, end and shown marks, and then recomputes
 * the use marks, which need shownScreen_ set first. The overview attaches as a document observer
 * on construction and detaches on destruction.
 */
#include "editor/WorldOverview.h"

#include "batch/FindUses.h"
#include "batch/ImageFile.h"
#include "document/ScreenEditor.h"
#include "pictures/WorldPictures.h"
#include "rom/EditorError.h"
#include "rom/HexText.h"
#include "rom/RomImage.h"
#include "ui/PanelContext.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <array>
#include <cmath>
#include <functional>

namespace {

// Indexed by zoomLevel_ from 0 to 9: level 1 is 0.25, the start, and level 5 is 1.0.
constexpr std::array kZoomLevels{0.125, 0.25, 0.375, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};
// The whole world fits a common screen at a quarter of its size.
constexpr int kStartZoomLevel = 1;
// The level Ctrl+0 jumps to, where one window pixel is one picture pixel.
constexpr int kActualSizeLevel = 5;
// One notch of a common wheel in angleDelta units; finer wheels send less and add up in wheelTurn_
// until they reach it.
constexpr int kWheelStep = 120;
// Lines of whole window pixels at every zoom: the picture's own frames of the start and end
// screens shrink to nothing at a quarter of the size.
constexpr int kMarkWidth = 3;
// Drawn together with the start and end frame colours, which are set outside this file.
const QColor kShownMark(255, 220, 0);
// The dashed frames of the screens that use the brush tile.
const QColor kUseMark(255, 64, 255);

// Screen numbers of the start and end screens; 0 stays where no screen carries the flag.
struct WorldMarks {
    std::int32_t start = 0;
    std::int32_t end = 0;
};

// Walks every screen in order, so if several are flagged, the last flagged screen wins.
WorldMarks MarksOf(const ImageReport& image) {
    WorldMarks marks;
    for (const ScreenReport& screen : image.screens) {
        const WorldScreen world = WorldScreenOf(image, screen);
        if (world.start) {
            marks.start = world.number;
        }
        if (world.end) {
            marks.end = world.number;
        }
    }
    return marks;
}

} // namespace

// The world picture at the chosen zoom, with the shown screen's mark drawn over it.
class WorldCanvas : public QWidget {
public:
    // paintEvent fills every exposed rect with black itself, so Qt can skip clearing the
    // background first.
    WorldCanvas(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    // Takes the 1-based screen number under a left click; an empty function turns clicks off.
    std::function<void(std::int32_t)> clicked;
    // Takes whole wheel notches, positive or negative, and the canvas point under the pointer.
    std::function<void(int steps, QPoint anchor)> wheeled;

    // The canvas keeps only the pointer and does not own the image; here it points into the
    // overview's WorldPicture.
    void setPicture(const QImage* picture) {
        picture_ = picture;
        update();
    }
    double zoom() const { return zoom_; }
    // Resizing makes the scroll area's range follow the zoom: the 4096 x 1536 world at 0.25 gives
    // a 1024 x 384 canvas.
    void setZoom(double zoom) {
        zoom_ = zoom;
        resize(static_cast<int>(std::lround(kScreenWidth * kWorldColumns * zoom)),
               static_cast<int>(std::lround(kScreenHeight * kWorldRows * zoom)));
        update();
    }
    // The screens that use the brush tile, framed inside the other marks.
    void setUseMarks(std::vector<std::int32_t> screens) {
        // The old marks are invalidated before the list is replaced, so frames that disappear get
        // painted over.
        for (const std::int32_t number : useMarks_) {
            updateScreen(number);
        }
        useMarks_ = std::move(screens);
        for (const std::int32_t number : useMarks_) {
            updateScreen(number);
        }
    }
    // The start, the end and the shown screen; 0 for none.
    void setMarks(std::array<std::int32_t, 3> marks) {
        // Same order as in setUseMarks: old rects first, then the new ones, so a moved mark leaves
        // nothing behind.
        for (const std::int32_t number : marks_) {
            updateScreen(number);
        }
        marks_ = marks;
        for (const std::int32_t number : marks_) {
            updateScreen(number);
        }
    }
    // Numbers outside 1..kScreenCount, 0 included, invalidate nothing. The rect is widened by the
    // pen width so that pen pixels outside the rounded screen rect are repainted too.
    void updateScreen(std::int32_t number) {
        if (number >= 1 && number <= region::kScreenCount) {
            update(screenRect(number).adjusted(-kMarkWidth, -kMarkWidth, kMarkWidth, kMarkWidth));
        }
    }

protected:
    // Fills the exposed rect with black first, because the opaque-paint attribute promises Qt that
    // every pixel is drawn here.
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        if (picture_ == nullptr) {
            return;
        }
        // Below full size every pixel of the target mixes several of the picture; above it,
        // whole pixels keep the tiles sharp.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1.0);
        // The target is clipped to the canvas, and the source is the same rect in picture pixels.
        // At zoom 0.25, a target at x 100, 50 wide, reads picture x 400, 200 wide.
        const QRectF target = QRectF(event->rect()).intersected(QRectF(rect()));
        const QRectF source(target.left() / zoom_, target.top() / zoom_, target.width() / zoom_,
                            target.height() / zoom_);
        painter.drawImage(target, *picture_, source);
        painter.setBrush(Qt::NoBrush);
        // Indexed like marks_: start, end, then shown.
        const std::array colours{kStartFrame, kEndFrame, kShownMark};
        for (std::size_t mark = 0; mark < marks_.size(); ++mark) {
            // A 0 entry means that mark is absent and is skipped.
            if (marks_[mark] != 0) {
                painter.setPen(
                    QPen(colours[mark], kMarkWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                // The shown screen's mark lies inside the frames, so a shown start screen
                // keeps both.
                const int inset = mark == 2 ? kMarkWidth + 1 : 1;
                // The frames go in by 1 and the shown mark by 4, so each one stays visible when
                // they fall on the same screen.
                painter.drawRect(screenRect(marks_[mark]).adjusted(inset, inset, -inset, -inset));
            }
        }
        painter.setPen(QPen(kUseMark, kMarkWidth, Qt::DashLine, Qt::SquareCap, Qt::MiterJoin));
        // At 8 pixels in, the dashed use frame sits inside the shown mark at 4.
        constexpr int kUseInset = 2 * kMarkWidth + 2;
        for (const std::int32_t number : useMarks_) {
            painter.drawRect(
                screenRect(number).adjusted(kUseInset, kUseInset, -kUseInset, -kUseInset));
        }
    }
    // Only left clicks count, and only when a handler is set.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !clicked) {
            return;
        }
        // Dividing by the zoom gives the picture pixel, and dividing that by the screen size gives
        // the grid cell. At zoom 0.5, x 300 is picture x 600.
        const int column = static_cast<int>(event->position().x() / zoom_) / kScreenWidth;
        const int row = static_cast<int>(event->position().y() / zoom_) / kScreenHeight;
        // Clicks outside the grid, for example in a pixel that rounding added to the canvas, load
        // nothing.
        if (column >= 0 && column < kWorldColumns && row >= 0 && row < kWorldRows) {
            // Numbers run row by row from 1.
            clicked(row * kWorldColumns + column + 1);
        }
    }
    void wheelEvent(QWheelEvent* event) override {
        // Leftover turn carries over between events. Integer division keeps the sign: -200 gives
        // -1 step and leaves -80.
        wheelTurn_ += event->angleDelta().y();
        const int steps = wheelTurn_ / kWheelStep;
        wheelTurn_ -= steps * kWheelStep;
        if (steps != 0 && wheeled) {
            wheeled(steps, event->position().toPoint());
        }
        // Accepting every wheel event keeps it from the scroll area, so the wheel zooms rather
        // than scrolls.
        event->accept();
    }

private:
    // Scales the screen's world rect by the zoom; toAlignedRect rounds outward to whole window
    // pixels.
    QRect screenRect(std::int32_t number) const {
        const QRectF world(WorldScreenLeft(number), WorldScreenTop(number), kScreenWidth,
                           kScreenHeight);
        return QRectF(world.topLeft() * zoom_, world.size() * zoom_).toAlignedRect();
    }

    // Null until the first draw; paintEvent then shows only black.
    const QImage* picture_ = nullptr;
    double zoom_ = 1.0;
    // Start, end and shown screen numbers; 0 for none.
    std::array<std::int32_t, 3> marks_{};
    std::vector<std::int32_t> useMarks_;
    // Wheel turn smaller than one notch, kept until it adds up to kWheelStep.
    int wheelTurn_ = 0;
};

// Qt::Window makes the overview a window of its own, although the main window is its parent.
WorldOverview::WorldOverview(PanelContext& context, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window), context_(context), canvas_(new WorldCanvas(this)),
      scroll_(new QScrollArea(this)), status_(new QLabel(this)), zoomLevel_(kStartZoomLevel) {
    setObjectName(QStringLiteral("WorldOverview"));
    setWindowTitle(tr("World overview (F2)"));
    scroll_->setWidget(canvas_);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    status_->setObjectName(QStringLiteral("WorldOverviewStatus"));
    status_->setContentsMargins(4, 2, 4, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll_, 1);
    layout->addWidget(status_);

    // Set before the resize below, which reads the canvas size at the start zoom.
    canvas_->setZoom(kZoomLevels[kStartZoomLevel]);
    canvas_->clicked = [this](std::int32_t number) { emit screenClicked(number); };
    canvas_->wheeled = [this](int steps, QPoint anchor) { zoomBy(steps, anchor); };
    // The help text appears before anything has been read.
    showStatus();
    // The whole world at the starting zoom, without scroll bars.
    const int frame = 2 * scroll_->frameWidth();
    // The canvas, both frame edges and the status line's height, so the window opens without
    // scroll bars.
    resize(canvas_->width() + frame, canvas_->height() + frame + status_->sizeHint().height());
    // From here on every change of the shown screen reaches documentChanged.
    context_.editor.attach(*this);
}

WorldOverview::~WorldOverview() {
    // Detaching keeps the editor from calling the overview after it is gone.
    context_.editor.detach(*this);
}

void WorldOverview::open() {
    show();
    raise();
    activateWindow();
    // Called after show because refresh does nothing while the window is hidden.
    refresh();
}

void WorldOverview::refresh() {
    // Without an image path there is nothing to read, and the picture stays as it was.
    if (!isVisible() || !context_.image.hasPath()) {
        return;
    }
    try {
        // The bytes are kept so that markUses can search them for the brush tile.
        imageBytes_ = ReadImageFile(context_.image.path());
        image_ = BuildImageReport(imageBytes_, std::nullopt);
        // A good read clears an earlier error from the status line.
        readError_.clear();
        draw(*image_);
    } catch (const EditorError& error) {
        readError_ = QString::fromStdString(error.what());
    }
    // Runs on success and on failure, so the status shows the error or its removal.
    showStatus();
}

void WorldOverview::draw(const ImageReport& image) {
    // The picture is created at the first draw, not in the constructor.
    if (!picture_) {
        // Made at the first drawing, once the window knows the folder it started in.
        picture_ = std::make_unique<WorldPicture>(context_.startFolder.path());
        canvas_->setPicture(&picture_->image());
    }
    // The shown screen as it stands in the window replaces the image's saved record of that
    // screen.
    const auto shown = ShownScreenOf(context_.editor.document(), image);
    // Only the screens the picture repainted are invalidated on the canvas.
    lastPainted_ = picture_->update(image, shown);
    for (const std::int32_t number : lastPainted_) {
        canvas_->updateScreen(number);
    }
    shownScreen_ = shown ? shown->number : 0;
    const WorldMarks marks = MarksOf(image);
    // Same order as the paint colours: start, end, shown.
    canvas_->setMarks({marks.start, marks.end, shownScreen_});
    // Runs last because it reads shownScreen_, set just above.
    markUses();
}

void WorldOverview::setBrush(BrushSource brush) {
    // Stored only: the brush is read each time marks or status are made, and setting it marks
    // nothing by itself.
    brush_ = std::move(brush);
}

// The image as saved, but the shown screen as it stands in the window.
void WorldOverview::markUses() {
    // With marking off, or with no brush source or brush, the list stays empty and the old marks
    // are cleared.
    const std::optional<std::uint8_t> brush = marksUses_ && brush_ ? brush_() : std::nullopt;
    std::vector<std::int32_t> screens;
    if (brush) {
        for (const Use& use : FindUses(imageBytes_, UseKind::Tile, *brush)) {
            // The saved shown screen is skipped because the window may hold different tiles. A
            // repeat is dropped only when it directly follows the same screen.
            if (use.screen != shownScreen_ && (screens.empty() || screens.back() != use.screen)) {
                screens.push_back(use.screen);
            }
        }
        const ScreenDocument& shown = context_.editor.document();
        // The shown screen is checked in the document instead, added once at its first matching
        // cell, and skipped when no screen is shown.
        for (int cell = 0; shownScreen_ != 0 && cell < ScreenDocument::kTileCount; ++cell) {
            if (shown.tile(cell) == *brush) {
                screens.push_back(shownScreen_);
                break;
            }
        }
    }
    // Counts the shown screen too, if it matched.
    usesMarked_ = screens.size();
    canvas_->setUseMarks(std::move(screens));
    showStatus();
}

const QImage& WorldOverview::picture() const {
    // Before the first draw there is no picture, so a shared empty image is returned.
    static const QImage none;
    return picture_ ? picture_->image() : none;
}

double WorldOverview::zoom() const {
    return canvas_->zoom();
}

// The edit path tells of every change of the shown screen (an edit, typing, a load, an undo):
// the image read last serves, as only the shown screen changed.
void WorldOverview::documentChanged(const DocumentChange&) {
    // Hidden, the overview skips the change; open refreshes when it is shown again.
    if (!isVisible()) {
        return;
    }
    // With no report yet, or after a failed read, only a full refresh can draw.
    if (!image_ || !readError_.isEmpty()) {
        refresh();
        return;
    }
    try {
        draw(*image_);
    } catch (const EditorError& error) {
        // The error stays in readError_, so the next change goes back to a full refresh.
        readError_ = QString::fromStdString(error.what());
        showStatus();
    }
}

// Keys rather than shortcuts: "+" is Shift+= on many keyboards, with or without Ctrl, and the
// keys must reach this window alone.
void WorldOverview::keyPressEvent(QKeyEvent* event) {
    // The viewport's centre in canvas coordinates, the point the key zooms keep still.
    const QPoint centre =
        canvas_->mapFrom(scroll_->viewport(), scroll_->viewport()->rect().center());
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Plus:
    // = zooms in like +, with or without Ctrl or Shift.
    case Qt::Key_Equal:
        zoomBy(1, centre);
        break;
    case Qt::Key_Minus:
        zoomBy(-1, centre);
        break;
    case Qt::Key_0:
        // A plain 0 goes on to the base class; only Ctrl+0 resets the zoom.
        if (!control) {
            QWidget::keyPressEvent(event);
            return;
        }
        zoomTo(kActualSizeLevel, centre);
        break;
    case Qt::Key_Escape:
        close();
        break;
    case Qt::Key_U:
        // Toggles the use marks and recomputes them at once, with the status line.
        marksUses_ = !marksUses_;
        markUses();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void WorldOverview::zoomBy(int steps, QPoint anchor) {
    // Clamped to 0..9: from level 9, +2 stays at 9; from level 1, -3 goes to 0.
    zoomTo(std::clamp(zoomLevel_ + steps, 0, static_cast<int>(kZoomLevels.size()) - 1), anchor);
}

// The point of the world under anchor stays where it is in the window.
void WorldOverview::zoomTo(int level, QPoint anchor) {
    const double before = kZoomLevels[static_cast<std::size_t>(zoomLevel_)];
    const double after = kZoomLevels[static_cast<std::size_t>(level)];
    // The anchor's place in the viewport must be taken before setZoom resizes the canvas.
    const QPoint inView = canvas_->mapTo(scroll_->viewport(), anchor);
    zoomLevel_ = level;
    canvas_->setZoom(after);
    // The anchor scaled to the new zoom: from 0.25 to 0.5, (200, 100) becomes (400, 200).
    // Scrolling to that minus its viewport place, say (150, 80), gives 250 and 120.
    const QPointF moved = QPointF(anchor) * (after / before);
    // The scroll bars clamp the value to their ranges, so near an edge or on a canvas smaller than
    // the viewport the point can move.
    scroll_->horizontalScrollBar()->setValue(static_cast<int>(moved.x()) - inView.x());
    scroll_->verticalScrollBar()->setValue(static_cast<int>(moved.y()) - inView.y());
    showStatus();
}

void WorldOverview::showStatus() {
    // The percent comes from the level: level 1 shows 25.
    QString text = tr("Zoom %1%: wheel, Ctrl++ / Ctrl+- (or + / -), Ctrl+0 for full size. "
                      "A click loads that screen; F2 brings this window back, Esc closes it.")
                       .arg(std::lround(kZoomLevels[static_cast<std::size_t>(zoomLevel_)] * 100));
    const std::optional<std::uint8_t> brush = brush_ ? brush_() : std::nullopt;
    if (!marksUses_) {
        text += QStringLiteral(" ") + tr("U marks the screens that use the brush tile.");
    } else if (brush) {
        // %n picks the plural form from the marked count.
        text =
            tr("Tile %1 is used on %n screen(s) (U: no marks).", "", static_cast<int>(usesMarked_))
                .arg(QString::fromStdString(IntToHexText(*brush))) +
            QStringLiteral("  ") + text;
    } else {
        text =
            tr("No brush: click a tile in the picker (U: no marks).") + QStringLiteral("  ") + text;
    }
    // A read error goes in front of everything else in the status line.
    if (!readError_.isEmpty()) {
        text = readError_ + QStringLiteral("  ") + text;
    }
    status_->setText(text);
}
