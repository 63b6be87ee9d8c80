/*
 * Builds the editor's single window: a raised frame of fixed client size holding every subsystem's
 * controls, and one PanelContext that hands each subsystem the frame, the error guard, the
 * dialogs, the image, the start folder, the editor and the write notifier. The constructor's order
 * matters. The panels come before the ScreenPanels bundle, the saver comes before the loader that
 * takes its button, and every panel exists before the window order is sorted. The startup screen
 * is filled before the undo keys are added. Image opens, writes and restores fan out through
 * signals to the problems, overview and history windows, and reloads run through the loader under
 * the guard.
 */
#include "editor/MainWindow.h"

#include "editor/GridTools.h"
#include "editor/HistoryWindow.h"
#include "editor/MessageField.h"
#include "editor/ProblemsWindow.h"
#include "editor/RomOpener.h"
#include "editor/ScreenHistory.h"
#include "editor/ScreenLoader.h"
#include "editor/ScreenNavigation.h"
#include "editor/ScreenSaver.h"
#include "editor/TestPlay.h"
#include "editor/TilePanel.h"
#include "editor/UndoKeys.h"
#include "editor/WorldOverview.h"
#include "exchange/ExchangePanel.h"
#include "objects/ObjectsPanel.h"
#include "palettes/PalettePanel.h"
#include "rom/RegionMap.h"
#include "settings/EndScreenPanel.h"
#include "settings/EndingTextPanel.h"
#include "settings/StartScreenPanel.h"
#include "ui/AboutButton.h"
#include "ui/InfoBanner.h"
#include "ui/PictureBox.h"
#include "ui/StringTable.h"
#include "ui/WindowOrder.h"

#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace {

// Used both for the frame's geometry and for the window's own size, so the frame fills the client
// area exactly.
constexpr int kClientWidth = 825;
constexpr int kClientHeight = 580;

// The design font where it exists; else a narrow face with Cyrillic glyphs, so
// that every Russian caption fits its control.
QFont WindowFont() {
    // Qt takes the first family in the list that is installed. The size is set in pixels, so it
    // does not follow the screen's DPI.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("DejaVu Sans Condensed")});
    font.setPixelSize(11);
    return font;
}

} // namespace

// Members are built in their declaration order, so every member that context_ references already
// exists when it is bound.
MainWindow::MainWindow(UserDialogs& dialogs, int languageFlag, QWidget* parent)
    : QWidget(parent), language_(languageFlag), panel_(new QFrame(this)),
      guard_(this, dialogs), context_{panel_,       guard_,  dialogs, image_,
                                      startFolder_, editor_, writes_} {
    setWindowTitle(QStringLiteral("DunmoraEditor  ver.1.0"));
    setFont(WindowFont());
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel_->setLineWidth(1);
    panel_->setGeometry(0, 0, kClientWidth, kClientHeight);
    resize(kClientWidth, kClientHeight);

    tiles_ = std::make_unique<TilePanel>(context_);
    message_ = std::make_unique<MessageField>(context_);
    objects_ = std::make_unique<ObjectsPanel>(context_);
    palettes_ = std::make_unique<PalettePanel>(context_);
    navigation_ = std::make_unique<ScreenNavigation>(context_);
    startScreen_ = std::make_unique<StartScreenPanel>(context_);
    endScreen_ = std::make_unique<EndScreenPanel>(context_);
    endingText_ = std::make_unique<EndingTextPanel>(context_);
    opener_ = std::make_unique<RomOpener>(context_);
    // The bundle holds references to the eight panels and is handed to the loader below, which
    // needs all of them built.
    const ScreenPanels panels{*tiles_,      *message_,     *objects_,   *palettes_,
                              *navigation_, *startScreen_, *endScreen_, *endingText_};
    saver_ = std::make_unique<ScreenSaver>(context_);
    // The loader receives the saver's button, which is why the saver is created first.
    loader_ = std::make_unique<ScreenLoader>(context_, panels, saver_->button());
    exchange_ = std::make_unique<ExchangePanel>(context_);
    banner_ = std::make_unique<InfoBanner>(panel_, guard_);
    about_ = std::make_unique<AboutButton>(panel_, guard_, dialogs);

    // The loader's button comes first in this list, and RomOpener enables the buttons in the
    // list's order.
    opener_->setImageButtons(QList<QPushButton*>{loader_->button()}
                             << navigation_->imageButtons() << saver_->button()
                             << exchange_->imageButtons() << startScreen_->imageButtons()
                             << endScreen_->imageButtons() << endingText_->imageButtons());
    // This is the first slot connected to imageOpened. Qt calls directly connected slots in
    // connection order, so the screen reloads before the problems, overview and history windows
    // refresh.
    connect(opener_.get(), &RomOpener::imageOpened, this, &MainWindow::showOpenedImage);
    connect(navigation_.get(), &ScreenNavigation::screenStepped, this, &MainWindow::reloadScreen);
    connect(endScreen_.get(), &EndScreenPanel::reloadRequested, this, &MainWindow::reloadScreen);
    connect(exchange_.get(), &ExchangePanel::screenImported, this,
            &MainWindow::saveAndReloadScreen);

    // This must follow the creation of every panel and banner, since each one reports its controls
    // to the order.
    arrangeWindowOrder();
    addGridTools();
    addTestPlayAndProblems();
    addWorldOverview();
    addJournalHistory();
    FormCreate();
    // The undo history is attached last, after FormCreate has put the startup screen in place.
    addUndoKeys();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window is centred only on its first show, so a later show keeps the position the user
    // left.
    if (centred_) {
        return;
    }
    centred_ = true;
    if (const QScreen* screen = this->screen()) {
        const QRect frame = frameGeometry();
        // Frame geometry includes the title bar. For example, an available centre of (960,540) and
        // an 841×619 frame give a position of (540,231).
        move(screen->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
}

// The fields that observe the edit path go with the panel, while the path still stands.
MainWindow::~MainWindow() {
    // A brush drag still held closes its step while every view it tells still stands.
    delete gridTools_;
    delete panel_;
}

// What window creation shows is no edit: the history starts from it.
void MainWindow::FormCreate() {
    const ScreenEditor::Load startup(editor_);
    endingText_->ShowInstructionText();
    startFolder_.Remember();
    palettes_->ResetPresetIndex();
    tiles_->HideFrames();
    // Only the picture and marker steps run under the guard; a failure among them shows its
    // message, and the window still opens.
    guard_.run([this] {
        tiles_->ShowDefaultCells();
        objects_->ShowStartupEnemyPictures();
        tiles_->FillTilePicker();
        objects_->ShowStartupItemPictures();
        objects_->PlaceMarkersAtStart();
    });
}

// An operation that ends in a reload runs it as its last step; a failing reload shows its message
// here, and nothing of the operation is left to skip.
void MainWindow::reloadScreen() {
    guard_.run([this] { loader_->Button1Click(); });
}

void MainWindow::openImage(const std::string& path) {
    guard_.run([this, &path] { opener_->OpenImage(path); });
}

void MainWindow::showOpenedImage() {
    // The previous image's end screen is forgotten before the reload, so the reload learns it from
    // the new image.
    endScreen_->ForgetEndScreenRecord();
    reloadScreen();
}

// Both imports end here: the document as the import left it goes into the image, and the
// image's bytes come back into the document and the window.
void MainWindow::saveAndReloadScreen() {
    guard_.run([this] {
        // The save comes first so that the load reads back exactly what was written. If the save
        // throws, the load in the same lambda is never reached.
        saver_->Button5Click();
        loader_->Button1Click();
    });
}

void MainWindow::addUndoKeys() {
    // ScreenHistory attaches itself to editor_; UndoKeys binds its keys on this window and acts on
    // that history.
    history_ = std::make_unique<ScreenHistory>(editor_, guard_);
    undoKeys_ = std::make_unique<UndoKeys>(this, *history_);
}

void MainWindow::arrangeWindowOrder() {
    WindowOrder order;
    tiles_->reportWindowOrder(order);
    message_->reportWindowOrder(order);
    objects_->reportWindowOrder(order);
    palettes_->reportWindowOrder(order);
    navigation_->reportWindowOrder(order);
    startScreen_->reportWindowOrder(order);
    endScreen_->reportWindowOrder(order);
    endingText_->reportWindowOrder(order);
    opener_->reportWindowOrder(order);
    saver_->reportWindowOrder(order);
    loader_->reportWindowOrder(order);
    exchange_->reportWindowOrder(order);
    banner_->reportWindowOrder(order);
    about_->reportWindowOrder(order);

    // Raising in sequence leaves the last widget in the stacking order on top.
    for (QWidget* box : order.stackingOrder()) {
        box->raise();
    }
    QWidget* previous = nullptr;
    // Tab order is chained pairwise, a→b and then b→c, starting from the first control in focus
    // order.
    for (QWidget* control : order.focusOrder()) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

void MainWindow::addGridTools() {
    // The tool set is held as a raw pointer, and the destructor deletes it before the panel.
    gridTools_ = new GridTools(context_, *tiles_, *exchange_);
    auto* copyScreen = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    connect(copyScreen, &QShortcut::activated, this,
            guard_.wrap([this] { gridTools_->copyScreen(); }));
    auto* pasteScreen = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), this);
    connect(pasteScreen, &QShortcut::activated, this,
            guard_.wrap([this] { gridTools_->pasteScreen(); }));
}

namespace {

// Showing, raising and activating together bring an already open window forward from behind the
// main window and give it focus.
void ShowAndRaise(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

// Keys of the whole application: a field's key-down check never sees them.
void MainWindow::addTestPlayAndProblems() {
    testPlay_ = std::make_unique<TestPlay>(context_);
    // It is parented to this window, so Qt deletes it along with the main window.
    problems_ = new ProblemsWindow(image_, startFolder_, this);
    auto* play = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // An application-wide context keeps F5 working while another top-level window, such as
    // Problems or History, has focus.
    play->setContext(Qt::ApplicationShortcut);
    connect(play, &QShortcut::activated, this, guard_.wrap([this] { testPlay_->Play(); }));
    auto* problems = new QShortcut(QKeySequence(Qt::Key_F8), this);
    problems->setContext(Qt::ApplicationShortcut);
    connect(problems, &QShortcut::activated, this, [this] { ShowAndRaise(problems_); });
    connect(problems_, &ProblemsWindow::screenChosen, this, &MainWindow::loadScreen);
    // An image opened or written changes what the report finds.
    connect(opener_.get(), &RomOpener::imageOpened, problems_, &ProblemsWindow::refresh);
    connect(&writes_, &ImageWrites::written, problems_, &ProblemsWindow::refresh);
}

void MainWindow::addWorldOverview() {
    overview_ = std::make_unique<WorldOverview>(context_, this);
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::ApplicationShortcut);
    connect(f2, &QShortcut::activated, overview_.get(), &WorldOverview::open);
    // A write reads the image again; the shown screen the overview follows by itself.
    connect(opener_.get(), &RomOpener::imageOpened, overview_.get(), &WorldOverview::refresh);
    connect(&writes_, &ImageWrites::written, overview_.get(), &WorldOverview::refresh);
    connect(overview_.get(), &WorldOverview::screenClicked, this, &MainWindow::loadScreen);
    // The brush is read through this callable each time it is asked for, so the overview always
    // sees the tile panel's current brush.
    overview_->setBrush([this] { return tiles_->brush(); });
}

void MainWindow::addJournalHistory() {
    // It is parented to this window and uses the same dialogs as the panels, so its questions and
    // errors appear like theirs.
    journalHistory_ = new HistoryWindow(image_, context_.dialogs, this);
    auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), this);
    f9->setContext(Qt::ApplicationShortcut);
    connect(f9, &QShortcut::activated, this, [this] { ShowAndRaise(journalHistory_); });
    connect(opener_.get(), &RomOpener::imageOpened, journalHistory_, &HistoryWindow::refresh);
    connect(&writes_, &ImageWrites::written, journalHistory_, &HistoryWindow::refresh);
    connect(journalHistory_, &HistoryWindow::imageRestored, this, [this] {
        // After a restore, the problems list is reread. If a record is loaded, its screen is
        // reloaded from the restored image, with the screen number derived from the record's
        // offset; otherwise only the overview is refreshed.
        problems_->refresh();
        if (document().loadedRecord() != LoadedRecord::None) {
            loadScreen(region::ScreenOfRecordOffset(document().recordOffset()));
        } else {
            overview_->refresh();
        }
    });
}

void MainWindow::loadScreen(std::int32_t screen) {
    // The number is put into the navigation field and the loader's button is clicked, which is the
    // same path as typing the number and pressing it.
    navigation_->setScreenText(std::to_string(screen));
    loader_->button()->click();
}
