// The editor's operations, driven through the real window with the user's side of the dialogs
// scripted, each beside its floor: the same byte transfers on a plain descriptor and the same
// bitmap decodes through QImageReader, with nothing of the editor in between. The ratio of the
// two medians is what the editor itself costs.
//
// `dunmora_editor_bench --peak-memory` instead steps a fresh window through every screen and
// prints the process's peak resident memory; it runs alone so that no other benchmark's
// allocations count.
#include "DemoImage.h"
#include "MedianReporter.h"
#include "ScriptedDialogs.h"
#include "StartDirectory.h"
#include "batch/ImageReport.h"
#include "editor/MainWindow.h"
#include "editor/WorldOverview.h"
#include "rom/HexText.h"
#include "rom/PicturePaths.h"
#include "rom/RegionMap.h"
#include "rules/PlaceRule.h"
#include "ui/PictureBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kScreenCount = region::kScreenCount;
constexpr int kRecordSize = region::kRecordSize;
// Byte offsets inside one screen record: the item's id at 48 and four enemy ids from 66 onwards,
// read only by fullScreen.
constexpr int kItemIdField = 48;
constexpr int kFirstEnemyIdField = 66;
// Compared with the byte at region::kEndScreenMarker in ReloadFloor to decide whether the two
// entry-address bytes are read as well.
constexpr int kEndScreenMarkerValue = 0x20;

// Which picture files an operation opens, in order, seen from outside the process's code: the
// floor decodes exactly these, however the editor chose them.
class PictureOpens {
public:
    // The descriptor is non-blocking, so collect can read until the queue is empty without waiting
    // for more events.
    PictureOpens() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0) {
            throw std::runtime_error("inotify is not available");
        }
        // The folder names are relative, so the watches and the paths collect builds both resolve
        // against the process's current directory at the time of the call.
        for (const char* folder : {"graph", "items", "enemyes", "info"}) {
            // The kernel merges an event into an identical one still queued; closes between the
            // opens keep a picture opened twice in a row counted twice.
            const int watch = ::inotify_add_watch(fd_, folder, IN_OPEN | IN_CLOSE_NOWRITE);
            if (watch < 0) {
                throw std::runtime_error(std::string("cannot watch ") + folder);
            }
            folders_[watch] = QString::fromLatin1(folder);
        }
    }
    ~PictureOpens() { ::close(fd_); }
    PictureOpens(const PictureOpens&) = delete;
    PictureOpens& operator=(const PictureOpens&) = delete;

    // Drained after every step, so that a long sweep never overflows the kernel's queue.
    void collect(std::vector<QString>& into) {
        // The buffer must be aligned for inotify_event, because each event is read in place
        // through a cast at any offset inside it.
        alignas(inotify_event) char buffer[65536];
        for (;;) {
            const ssize_t count = ::read(fd_, buffer, sizeof buffer);
            // On a non-blocking descriptor an empty queue makes read return -1, which ends the
            // drain; a return of 0 ends it too.
            if (count <= 0) {
                return;
            }
            for (ssize_t at = 0; at < count;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Only opens of named files count: events on a watched folder itself carry no name
                // (len 0), and IN_ISDIR drops opens of subfolders. Close events are watched only
                // to keep repeated opens apart and are never recorded.
                if (event->len > 0 && (event->mask & IN_OPEN) != 0 &&
                    (event->mask & IN_ISDIR) == 0) {
                    into.push_back(folders_[event->wd] + u'/' + QString::fromUtf8(event->name));
                }
                // len already includes the name's terminating and padding bytes, so this steps
                // exactly to the next event in the buffer.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
    // Maps each watch descriptor returned by inotify_add_watch back to its folder name.
    std::map<int, QString> folders_;
};

// One editor window in its own start directory, on its own demo image.
class Editor {
public:
    // Relies on declaration order: start_ is built before image_, and image_ before bytes_, so the
    // demo image exists before it is read into bytes_.
    Editor() : image_(start_.writeDemoImage()), bytes_(ReadFileBytes(image_)) { makeWindow(); }

    // Assigning a new window destroys the previous one only after the new one is built, so both
    // exist for a moment; the benchmarks call closeWindow first when only creation must be timed.
    void makeWindow() { window_ = std::make_unique<MainWindow>(dialogs_, MainWindow::kRussian); }
    void closeWindow() { window_.reset(); }
    void click(const char* name) {
        window_->panel()->findChild<QAbstractButton*>(QLatin1String(name))->click();
        // A sweep meets the end screen, whose tile has no picture; only the time counts here.
        dialogs_.messages.clear();
    }
    // The path is queued before the click so that the scripted file dialog has an answer when
    // Button2 asks for one; each call queues exactly one.
    void openImage() {
        dialogs_.files.push_back(QString::fromStdString(image_.string()));
        click("Button2");
    }
    // Only fills in the screen number; nothing loads until Button1 is clicked, which lets
    // EditorReloadScreen time the click alone.
    void setScreen(int screen) {
        window_->panel()
            ->findChild<QLineEdit*>(QStringLiteral("Edit1"))
            ->setText(QString::number(screen));
    }
    void showScreen(int screen) {
        setScreen(screen);
        click("Button1");
    }
    WorldOverview& overview() const { return window_->worldOverview(); }
    // What F2 does, and the first frame the window shows.
    void openOverview() const {
        overview().open();
        overview().repaint();
    }
    // A tile picked for a cell by the window's own handlers; no input event, so the overview
    // learns of it only at the next save or load.
    void paintCell(int cell, int picker) const {
        emit window_->panel()
            ->findChild<PictureBox*>(QStringLiteral("Image%1").arg(cell))
            ->clicked();
        emit window_->panel()
            ->findChild<PictureBox*>(QStringLiteral("Pic%1").arg(picker))
            ->clicked();
    }

    // Queues the answer for the next file dialog; it must come before the click that opens that
    // dialog.
    void pickNext(const std::filesystem::path& file) {
        dialogs_.files.push_back(QString::fromStdString(file.string()));
    }

    const std::filesystem::path& image() const { return image_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::filesystem::path file(const std::string& name) const { return start_.file(name); }

    // A screen with an item and all four enemies, so that a load decodes every kind of picture.
    int fullScreen() const {
        // Screens are tried from 1 upward and the first one with a nonzero item byte and four
        // nonzero enemy bytes wins, e.g. screen 1 is skipped if its item byte is 0. The end screen
        // is never chosen; when no screen qualifies, the start screen is returned instead.
        for (int screen = 1; screen <= kScreenCount; ++screen) {
            const std::size_t record = static_cast<std::size_t>(region::ScreenRecordOffset(screen));
            bool full = bytes_[record + kItemIdField] != 0;
            for (int enemy = 0; enemy < 4; ++enemy) {
                full = full && bytes_[record + kFirstEnemyIdField + enemy] != 0;
            }
            if (full && screen != demo::kEndScreen) {
                return screen;
            }
        }
        return demo::kStartScreen;
    }

private:
    // Declared first so the start directory exists before the demo image is written into it and is
    // torn down after the window.
    StartDirectory start_;
    std::filesystem::path image_;
    std::vector<std::uint8_t> bytes_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};

// The watch is set up before the operation runs and drained only after it, so every picture opened
// during the operation is listed, repeats included. Throws if inotify or any of the folders cannot
// be watched.
std::vector<QString> PicturesOpenedBy(const std::function<void()>& operation) {
    PictureOpens watch;
    std::vector<QString> opened;
    operation();
    watch.collect(opened);
    return opened;
}

void DecodeAll(const std::vector<QString>& pictures) {
    for (const QString& picture : pictures) {
        // The format is fixed to BMP, so the reader does not have to guess it from the file;
        // DoNotOptimize keeps each decode from being dropped.
        QImageReader reader(picture, "BMP");
        QImage decoded = reader.read();
        benchmark::DoNotOptimize(decoded);
    }
}

// The image as a plain descriptor, one pread or pwrite per byte, as the editor must transfer it.
class RawImage {
public:
    // O_RDWR lets the same descriptor serve both the reload floors and the save floors.
    explicit RawImage(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CLOEXEC)) {}
    ~RawImage() { ::close(fd_); }
    RawImage(const RawImage&) = delete;
    RawImage& operator=(const RawImage&) = delete;

    // value starts at 0, so a failed pread yields 0 rather than stack garbage.
    std::uint8_t read(std::int32_t offset) const {
        std::uint8_t value = 0;
        benchmark::DoNotOptimize(::pread(fd_, &value, 1, offset));
        return value;
    }
    // Deliberately one pread per byte: a run of count bytes costs count system calls, matching the
    // editor's byte-at-a-time transfer.
    void readRun(std::int32_t offset, int count) const {
        for (int i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(read(offset + i));
        }
    }
    // Writes byte i of values to offset + i, one pwrite per byte, just as readRun reads.
    void writeRun(std::int32_t offset, const std::uint8_t* values, int count) const {
        for (int i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(::pwrite(fd_, values + i, 1, offset + i));
        }
    }

private:
    int fd_;
};

// What every screen load reads, in its order.
void ReloadFloor(const std::filesystem::path& image, int screen) {
    RawImage raw(image);
    raw.read(region::kStartScreen);
    raw.readRun(region::kEndingText, region::kEndingTextLength);
    // The two entry-address bytes are read only when the end-screen marker holds
    // kEndScreenMarkerValue; the marker itself is read once here and again after the record.
    if (raw.read(region::kEndScreenMarker) == kEndScreenMarkerValue) {
        raw.read(region::kEntryAddressHigh);
        raw.read(region::kEntryAddressLow);
    }
    raw.readRun(region::ScreenRecordOffset(screen), kRecordSize);
    raw.read(region::kEndScreenMarker);
}

void SaveFloor(const Editor& editor, int screen) {
    RawImage raw(editor.image());
    const std::int32_t record = region::ScreenRecordOffset(screen);
    // Writes back the record's bytes from the image as first read, so the file's contents stay the
    // same and only the transfer is timed.
    raw.writeRun(record, editor.bytes().data() + record, kRecordSize);
}

std::string ReadWhole(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    return {bytes.begin(), bytes.end()};
}

// A whole-or-nothing write: a temporary file beside the target, renamed over it.
void WriteReplacingFloor(const std::filesystem::path& target, const std::string& bytes) {
    // The temporary file lies beside the target, on the same file system, so the rename replaces
    // the target in one step.
    const std::string temporary = target.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::close(fd);
    ::rename(temporary.c_str(), target.c_str());
}

// Reads the whole file in 64 KiB chunks and discards the data, stopping at end of file or on the
// first error.
void ReadFloor(const std::filesystem::path& path) {
    char buffer[65536];
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    ::close(fd);
}

// Five repetitions reported as aggregates only give each benchmark the median run that
// MedianReporter records; each repetition runs for at least 0.2 s, in milliseconds.
void Ms(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->MinTime(0.2);
}

void EditorWindowCreation(benchmark::State& state) {
    Editor editor;
    // The window built by the constructor is closed first, so each timed makeWindow starts from no
    // window at all.
    editor.closeWindow();
    for (auto _ : state) {
        editor.makeWindow();
        // Closing is paused so that the window's destruction never counts toward creation.
        state.PauseTiming();
        editor.closeWindow();
        state.ResumeTiming();
    }
}

void FloorWindowCreation(benchmark::State& state) {
    Editor editor;
    editor.closeWindow();
    // The pictures are listed from one real window creation; each iteration then decodes that same
    // list with nothing of the editor in between.
    const auto pictures = PicturesOpenedBy([&] { editor.makeWindow(); });
    for (auto _ : state) {
        DecodeAll(pictures);
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());
}

void EditorReloadScreen(benchmark::State& state) {
    Editor editor;
    editor.openImage();
    // The screen number is set once; every iteration then clicks Button1 to reload the same full
    // screen.
    editor.setScreen(editor.fullScreen());
    for (auto _ : state) {
        editor.click("Button1");
    }
}

void FloorReloadScreen(benchmark::State& state) {
    Editor editor;
    editor.openImage();
    const int screen = editor.fullScreen();
    // The floor decodes what one load of the full screen opened, after the same byte reads a load
    // performs.
    const auto pictures = PicturesOpenedBy([&] { editor.showScreen(screen); });
    for (auto _ : state) {
        ReloadFloor(editor.image(), screen);
        DecodeAll(pictures);
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());
}

// Each save changes one cell, so that each goes through the journal: the entry and its flush,
// the image's write and flush, the mark and its flush.
void EditorSaveScreen(benchmark::State& state) {
    Editor editor;
    editor.openImage();
    editor.showScreen(editor.fullScreen());
    int picker = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // picker swaps between 1 and 2 (3 - 1 = 2, 3 - 2 = 1), so each save writes a cell that
        // really changed; the painting itself is not timed.
        picker = 3 - picker;
        editor.paintCell(1, picker);
        state.ResumeTiming();
        editor.click("Button5");
    }
}

void FloorSaveScreen(benchmark::State& state) {
    Editor editor;
    // No image is opened in the window: RawImage opens the file by path.
    const int screen = editor.fullScreen();
    for (auto _ : state) {
        SaveFloor(editor, screen);
    }
}

void EditorOpenRom(benchmark::State& state) {
    Editor editor;
    // Each iteration queues the same image path and reopens it through Button2.
    for (auto _ : state) {
        editor.openImage();
    }
}

void FloorOpenRom(benchmark::State& state) {
    Editor editor;
    const auto pictures = PicturesOpenedBy([&] { editor.openImage(); });
    for (auto _ : state) {
        // Opening an image is timed as a load of the start screen plus the pictures one real open
        // decoded.
        ReloadFloor(editor.image(), demo::kStartScreen);
        DecodeAll(pictures);
    }
}

void SweepAllScreens(Editor& editor) {
    editor.showScreen(1);
    // After screen 1 is shown, Button4 is clicked once for each of screens 2 to kScreenCount, e.g.
    // 127 clicks when there are 128 screens.
    for (int screen = 2; screen <= kScreenCount; ++screen) {
        editor.click("Button4");
    }
}

void EditorSweepAllScreens(benchmark::State& state) {
    Editor editor;
    editor.openImage();
    for (auto _ : state) {
        SweepAllScreens(editor);
    }
}

void FloorSweepAllScreens(benchmark::State& state) {
    Editor editor;
    editor.openImage();
    // The picture list comes from one whole sweep, so it holds every picture each screen load
    // opened, in order, repeats included.
    const auto pictures = PicturesOpenedBy([&] { SweepAllScreens(editor); });
    for (auto _ : state) {
        for (int screen = 1; screen <= kScreenCount; ++screen) {
            ReloadFloor(editor.image(), screen);
        }
        DecodeAll(pictures);
    }
}

// An exchange file of one screen: exported through the window, or imported (a save and a reload).
struct Exchange {
    const char* exportButton;
    const char* importButton;
    const char* name;
};
// Each exchange pairs its export and import buttons with the file name used inside the start
// directory.
constexpr Exchange kMap{"Button27", "Button28", "screen.map"};
constexpr Exchange kTpie{"Button33", "Button34", "screen.tpie"};

void EditorExport(benchmark::State& state, const Exchange& exchange) {
    Editor editor;
    editor.openImage();
    editor.showScreen(editor.fullScreen());
    const auto target = editor.file(exchange.name);
    for (auto _ : state) {
        // A path is queued on every iteration because each click consumes one dialog answer.
        editor.pickNext(target);
        editor.click(exchange.exportButton);
    }
}

void FloorExport(benchmark::State& state, const Exchange& exchange) {
    Editor editor;
    editor.openImage();
    editor.showScreen(editor.fullScreen());
    const auto target = editor.file(exchange.name);
    editor.pickNext(target);
    editor.click(exchange.exportButton);
    // The bytes come from one real export, so the floor rewrites exactly what the editor wrote.
    const std::string bytes = ReadWhole(target);
    for (auto _ : state) {
        WriteReplacingFloor(target, bytes);
    }
}

void EditorImport(benchmark::State& state, const Exchange& exchange) {
    Editor editor;
    editor.openImage();
    editor.showScreen(editor.fullScreen());
    const auto source = editor.file(exchange.name);
    editor.pickNext(source);
    // One export before the loop creates the file that every timed import reads back.
    editor.click(exchange.exportButton);
    for (auto _ : state) {
        editor.pickNext(source);
        editor.click(exchange.importButton);
    }
}

void FloorImport(benchmark::State& state, const Exchange& exchange) {
    Editor editor;
    editor.openImage();
    const int screen = editor.fullScreen();
    editor.showScreen(screen);
    const auto source = editor.file(exchange.name);
    editor.pickNext(source);
    editor.click(exchange.exportButton);
    // The pictures are taken from one real import, so the floor decodes what the import's reload
    // opened.
    const auto pictures = PicturesOpenedBy([&] {
        editor.pickNext(source);
        editor.click(exchange.importButton);
    });
    for (auto _ : state) {
        // The floor of an import: read the file, write the screen's record, reload the screen,
        // decode its pictures.
        ReadFloor(source);
        SaveFloor(editor, screen);
        ReloadFloor(editor.image(), screen);
        DecodeAll(pictures);
    }
}

constexpr int kTileSize = 32;
constexpr int kMarkerSize = 16;
// kOverviewCell is the cell painted in the overview redraw, and kFirstOverviewPicker with the one
// after it are the two pickers swapped there.
constexpr int kOverviewCell = 28;
constexpr int kFirstOverviewPicker = 61;
// The overview opens at a quarter of the world's size.
constexpr int kOverviewScale = 4;

// Decodes each picture once, as the overview keeps its decoded pictures.
class DecodedPictures {
public:
    const QImage& get(const std::string& path) {
        // try_emplace adds an empty image on the first lookup of a path and decodes it only then;
        // later lookups return the stored image. A failed decode stores a null image, which is
        // then reused. References stay valid because std::map never moves its nodes.
        auto [found, added] = pictures_.try_emplace(path);
        if (added) {
            QImageReader reader(QString::fromStdString(path), "BMP");
            found->second = reader.read();
        }
        return found->second;
    }

private:
    std::map<std::string, QImage> pictures_;
};

// kUnsetPosition draws the picture at the screen's corner; positions up to kLastPlace fill a grid
// kPlaceColumns wide in 16-pixel steps, so position kPlaceColumns + 1 lands 16 px right and 16 px
// down. Any other position is not drawn.
void DrawMarker(QPainter& painter, QPoint corner, std::uint8_t position, const QImage& picture) {
    if (position == kUnsetPosition) {
        painter.drawImage(corner, picture);
    } else if (position <= kLastPlace) {
        painter.drawImage(corner + QPoint(kMarkerSize * (position % kPlaceColumns),
                                          kMarkerSize * (position / kPlaceColumns)),
                          picture);
    }
}

// A screen's tiles and markers drawn straight from the decoded pictures.
void DrawScreenFloor(QPainter& painter, QPoint corner, const ScreenRecord& record,
                     DecodedPictures& pictures) {
    // Tiles run eight to a row, 32 px each: cell 9 goes to (32, 32) from the screen's corner.
    for (int cell = 0; cell < ScreenRecord::kTileCount; ++cell) {
        painter.drawImage(
            corner + QPoint(kTileSize * (cell % 8), kTileSize * (cell / 8)),
            pictures.get(TilePicturePath(record.tiles[static_cast<std::size_t>(cell)])));
    }
    // The item and then the enemies are drawn after the tiles, so the markers end up on top of
    // them.
    DrawMarker(painter, corner, record.itemPos,
               pictures.get(ItemPicturePath(IntToHexText(record.itemId))));
    for (std::size_t enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
        DrawMarker(painter, corner, record.enemyPos[enemy],
                   pictures.get(EnemyPicturePath(IntToHexText(record.enemyId[enemy]))));
    }
}

// The shown part of the world at the overview's zoom, smoothed as the overview draws it.
void DrawShrunkFloor(const QImage& world, const QRect& part) {
    // The part is shrunk by kOverviewScale on each side, e.g. a 1000 by 400 part becomes 250 by
    // 100.
    QImage shown(part.size() / kOverviewScale, QImage::Format_RGB32);
    QPainter painter(&shown);
    // Smooth transformation makes the scaling filter its pixels instead of picking the nearest
    // ones.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(shown.rect(), world, part);
    painter.end();
    benchmark::DoNotOptimize(shown.bits());
}

void EditorOpenOverview(benchmark::State& state) {
    Editor editor;
    for (auto _ : state) {
        // A fresh window and image are prepared outside the timing, so each timed open builds the
        // overview from nothing, including decoding its pictures.
        state.PauseTiming();
        editor.closeWindow();
        editor.makeWindow();
        editor.openImage();
        state.ResumeTiming();
        editor.openOverview();
    }
}

// The image's pictures decoded and every screen drawn with QPainter, then shown at the zoom.
void FloorOpenOverview(benchmark::State& state) {
    Editor editor;
    for (auto _ : state) {
        // The cache is rebuilt each iteration, so every distinct picture is decoded once per
        // iteration, as a newly opened overview decodes it.
        DecodedPictures pictures;
        QImage world(kScreenWidth * kWorldColumns, kScreenHeight * kWorldRows,
                     QImage::Format_RGB32);
        QPainter painter(&world);
        // Each screen is placed at its own position in the world image and drawn from its record
        // inside the editor's bytes; the whole world is then shrunk at once.
        for (int screen = 1; screen <= kScreenCount; ++screen) {
            DrawScreenFloor(painter, QPoint(WorldScreenLeft(screen), WorldScreenTop(screen)),
                            *ScreenRecordIn(editor.bytes(), screen), pictures);
        }
        painter.end();
        DrawShrunkFloor(world, world.rect());
    }
}

void EditorRedrawOverviewScreen(benchmark::State& state) {
    Editor editor;
    editor.openImage();
    editor.showScreen(editor.fullScreen());
    editor.openOverview();
    int picker = kFirstOverviewPicker;
    std::size_t redrawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The picker swaps between kFirstOverviewPicker and the next one, so every save changes
        // the cell and the overview has something to redraw.
        picker = picker == kFirstOverviewPicker ? kFirstOverviewPicker + 1 : kFirstOverviewPicker;
        editor.paintCell(kOverviewCell, picker);
        state.ResumeTiming();
        editor.click("Button5");
        editor.overview().repaint();
        // Records how many screens the last repaint drew; the value from the final iteration
        // becomes the "screens" counter.
        redrawn = editor.overview().lastPainted().size();
    }
    state.counters["screens"] = static_cast<double>(redrawn);
}

// The save's bytes, the screen's pictures decoded and drawn, and its part of the world shown.
void FloorRedrawOverviewScreen(benchmark::State& state) {
    Editor editor;
    const int screen = editor.fullScreen();
    // The record is copied once; each iteration only saves and draws it.
    const ScreenRecord record = *ScreenRecordIn(editor.bytes(), screen);
    QImage world(kScreenWidth * kWorldColumns, kScreenHeight * kWorldRows, QImage::Format_RGB32);
    const QRect part(WorldScreenLeft(screen), WorldScreenTop(screen), kScreenWidth, kScreenHeight);
    for (auto _ : state) {
        SaveFloor(editor, screen);
        // A fresh cache each time, so the screen's pictures are decoded on every iteration, as the
        // floor of one screen's redraw.
        DecodedPictures pictures;
        QPainter painter(&world);
        DrawScreenFloor(painter, part.topLeft(), record, pictures);
        painter.end();
        DrawShrunkFloor(world, part);
    }
}

// The medians beside their floors and targets, after the run.
class TableReporter : public MedianReporter {
public:
    // Each target is what the operation must stay under on a two-core machine.
    void printTable() const {
        // Each row turns the editor's median and its ratio to the floor into the target text with
        // "met" or "MISSED".
        struct Row {
            const char* operation;
            std::function<std::string(double editor, double ratio)> target;
        };
        // Checks only the editor's own median, against a limit in milliseconds.
        const auto under = [](double limit, const char* text) {
            return [limit, text](double editor, double) {
                return std::string(text) + (editor < limit ? "  met" : "  MISSED");
            };
        };
        // Checks only the ratio to the floor, with the limit itself counting as met.
        const auto ofFloor = [](double limit, const char* text) {
            return [limit, text](double, double ratio) {
                return std::string(text) + (ratio <= limit ? "  met" : "  MISSED");
            };
        };
        // Operations with no target print "-".
        const auto none = [](double, double) { return std::string("-"); };
        const std::vector<Row> rows{
            {"WindowCreation", under(50.0, "< 50 ms")},
            {"ReloadScreen", ofFloor(1.3, "<= 1.3x floor")},
            {"SaveScreen", under(10.0, "< 10 ms with its journal")},
            {"OpenRom", none},
            {"SweepAllScreens",
             [](double editor, double ratio) {
                 // The sweep must meet both limits: 250 ms at a ratio of 1.7 is still MISSED.
                 const bool met = editor < 300.0 && ratio <= 1.6;
                 return std::string("< 300 ms and <= 1.6x floor") + (met ? "  met" : "  MISSED");
             }},
            {"ExportMap", none},
            {"ImportMap", none},
            {"ExportTpie", none},
            {"ImportTpie", none},
            {"OpenOverview", under(150.0, "< 150 ms")},
            {"RedrawOverviewScreen", none},
        };
        std::printf("\n%-20s %12s %12s %8s  %s\n", "operation", "editor ms", "floor ms", "ratio",
                    "target");
        for (const Row& row : rows) {
            const auto editor = medians_.find(std::string("Editor") + row.operation);
            const auto floor = medians_.find(std::string("Floor") + row.operation);
            // A row is skipped when either median is missing, e.g. when a filter left out one of
            // its two benchmarks.
            if (editor == medians_.end() || floor == medians_.end()) {
                continue;
            }
            // Both medians are in milliseconds, so the ratio has no unit: editor 13 ms over floor
            // 10 ms gives 1.30, which meets ReloadScreen's 1.3.
            const double ratio = editor->second / floor->second;
            std::printf("%-20s %12.4f %12.4f %8.2f  %s\n", row.operation, editor->second,
                        floor->second, ratio, row.target(editor->second, ratio).c_str());
        }
    }
};

int PeakMemory() {
    Editor editor;
    editor.openImage();
    SweepAllScreens(editor);
    // Only one editor and its sweep run in this process before the measurement, so their
    // allocations alone make up the peak.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
    const double megabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::printf("PeakMemoryAfterSweep %.1f MB (target < 60 MB: %s)\n", megabytes,
                megabytes < 60.0 ? "met" : "MISSED");
    // Returns 0 whether the target is met or missed; only the printed line tells which.
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Set before the QApplication is built, so the window needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The journal on the same disk as the images, never in the user's state.
    const TempFolder journals;
    // Set before any window exists, so every journal the benchmarks write lands in the temporary
    // folder, which lasts until main returns.
    qputenv("DUNMORA_JOURNAL_DIR", QByteArray::fromStdString(journals.path().string()));
    QApplication application(argc, argv);
    // Checked before any benchmark is registered or run, and before benchmark::Initialize sees the
    // arguments.
    if (argc > 1 && std::string(argv[1]) == "--peak-memory") {
        return PeakMemory();
    }

    for (const auto& [name, function] :
         std::vector<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"EditorWindowCreation", EditorWindowCreation},
             {"FloorWindowCreation", FloorWindowCreation},
             {"EditorReloadScreen", EditorReloadScreen},
             {"FloorReloadScreen", FloorReloadScreen},
             {"EditorSaveScreen", EditorSaveScreen},
             {"FloorSaveScreen", FloorSaveScreen},
             {"EditorOpenRom", EditorOpenRom},
             {"FloorOpenRom", FloorOpenRom},
             {"EditorSweepAllScreens", EditorSweepAllScreens},
             {"FloorSweepAllScreens", FloorSweepAllScreens},
             {"EditorOpenOverview", EditorOpenOverview},
             {"FloorOpenOverview", FloorOpenOverview},
             {"EditorRedrawOverviewScreen", EditorRedrawOverviewScreen},
             {"FloorRedrawOverviewScreen", FloorRedrawOverviewScreen},
         }) {
        Ms(benchmark::RegisterBenchmark(name, function));
    }
    for (const auto& [suffix, exchange] :
         std::vector<std::pair<const char*, const Exchange*>>{{"Map", &kMap}, {"Tpie", &kTpie}}) {
        // e names kMap or kTpie, whose static storage outlives the run, so the lambdas that
        // capture it stay valid after the loop.
        const Exchange& e = *exchange;
        Ms(benchmark::RegisterBenchmark((std::string("EditorExport") + suffix).c_str(),
                                        [&e](benchmark::State& s) { EditorExport(s, e); }));
        Ms(benchmark::RegisterBenchmark((std::string("FloorExport") + suffix).c_str(),
                                        [&e](benchmark::State& s) { FloorExport(s, e); }));
        Ms(benchmark::RegisterBenchmark((std::string("EditorImport") + suffix).c_str(),
                                        [&e](benchmark::State& s) { EditorImport(s, e); }));
        Ms(benchmark::RegisterBenchmark((std::string("FloorImport") + suffix).c_str(),
                                        [&e](benchmark::State& s) { FloorImport(s, e); }));
    }

    // Registration comes first so that filters passed on the command line apply to every
    // benchmark.
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Printed after all runs, when every median the table needs has been recorded.
    reporter.printTable();
    benchmark::Shutdown();
    return 0;
}
