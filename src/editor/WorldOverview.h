// The world overview (F2): a window of its own with all 128 screens as dunmora-tool's
// render-world arranges them, drawn from the image as saved on disk, with the screen the main
// window shows drawn as it stands there; the start and end screens framed and the shown screen
// marked. The wheel and the zoom keys zoom; a click asks the main window to load that screen.
#pragma once

#include "document/DocumentChange.h"
#include "editor/WorldPicture.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QScrollArea;
struct PanelContext;
class WorldCanvas;

class WorldOverview : public QWidget, private DocumentObserver {
    Q_OBJECT

public:
    // mainWindow owns the overview; the overview follows the user's edits in it.
    WorldOverview(PanelContext& context, QWidget* mainWindow);
    ~WorldOverview() override;

    // Shows the window in front, drawn afresh where the image or the shown screen changed.
    void open();
    // Reads the image again and redraws the screens that changed; nothing while hidden (opening
    // catches up). A file that cannot be read leaves the picture and says why in the status line.
    void refresh();

    const QImage& picture() const;
    // The tile U marks the screens of: the main window's brush, if it has one.
    using BrushSource = std::function<std::optional<std::uint8_t>()>;
    void setBrush(BrushSource brush);
    // How many screens the U key marks now; 0 while it marks none.
    std::size_t usesMarked() const { return usesMarked_; }
    // 0 while no screen is shown.
    std::int32_t shownScreen() const { return shownScreen_; }
    double zoom() const;
    // The screens the last refresh painted.
    const std::vector<std::int32_t>& lastPainted() const { return lastPainted_; }

signals:
    // A left click on screen N: the main window loads it as its Reload screen would.
    void screenClicked(std::int32_t number);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void zoomBy(int steps, QPoint anchor);
    void zoomTo(int level, QPoint anchor);
    void showStatus();
    void documentChanged(const DocumentChange& change) override;
    void draw(const ImageReport& image);
    void markUses();

    PanelContext& context_;
    std::unique_ptr<WorldPicture> picture_;
    WorldCanvas* canvas_;
    QScrollArea* scroll_;
    QLabel* status_;
    int zoomLevel_;
    std::int32_t shownScreen_ = 0;
    std::vector<std::int32_t> lastPainted_;
    // The image as the last refresh read it.
    std::optional<ImageReport> image_;
    std::vector<std::uint8_t> imageBytes_;
    BrushSource brush_;
    bool marksUses_ = false;
    std::size_t usesMarked_ = 0;
    QString readError_;
};
