// The editor's one window. It composes the subsystems' panels on Panel1, runs
// window creation in its order, and owns what they share; each panel keeps its
// own controls and handlers.
#pragma once

#include "document/ScreenEditor.h"
#include "rom/RomImage.h"
#include "ui/ErrorGuard.h"
#include "ui/ImageWrites.h"
#include "ui/InterfaceLanguage.h"
#include "ui/PanelContext.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <string>

class AboutButton;
class EndScreenPanel;
class EndingTextPanel;
class ExchangePanel;
class GridTools;
class HistoryWindow;
class InfoBanner;
class MessageField;
class ObjectsPanel;
class PalettePanel;
class ProblemsWindow;
class QFrame;
class QPushButton;
class RomOpener;
class ScreenLoader;
class ScreenHistory;
class ScreenNavigation;
class ScreenSaver;
class StartScreenPanel;
class TestPlay;
class TilePanel;
class UndoKeys;
class UserDialogs;
class WorldOverview;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int kEnglish = InterfaceLanguage::kEnglish;
    static constexpr int kRussian = InterfaceLanguage::kRussian;

    MainWindow(UserDialogs& dialogs, int languageFlag, QWidget* parent = nullptr);
    ~MainWindow() override;

    QFrame* panel() const { return panel_; }
    RomImage& image() { return image_; }
    const ScreenDocument& document() const { return editor_.document(); }
    const StartFolder& startFolder() const { return startFolder_; }
    const EndScreenPanel& endScreenPanel() const { return *endScreen_; }
    InfoBanner& banner() const { return *banner_; }
    // F5 and F8: test-play and the problems window.
    TestPlay& testPlay() const { return *testPlay_; }
    ProblemsWindow& problems() const { return *problems_; }
    WorldOverview& worldOverview() const { return *overview_; }
    GridTools& gridTools() const { return *gridTools_; }
    // F9: the writes kept in the open image's journal.
    HistoryWindow& journalHistory() const { return *journalHistory_; }
    // As Open ROM with this file chosen: its checks, its messages and its first load.
    void openImage(const std::string& path);

protected:
    // Opens centred on the desktop, frame included.
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void reloadScreen();
    void showOpenedImage();
    void saveAndReloadScreen();
    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y on the edit path's history.
    void addUndoKeys();
    // Every panel reports where its controls stand; the window sorts them all.
    void arrangeWindowOrder();
    void addTestPlayAndProblems();
    // The grid's selection, brush, clipboard and whole-screen keys, over the cells.
    void addGridTools();
    // As typing the number and pressing Reload screen.
    void loadScreen(std::int32_t screen);
    // F2 opens the world overview; it follows every button of the panel and loads a screen
    // clicked in it as Reload screen does.
    void addWorldOverview();
    // F9 opens the journal's history; it follows the saves, and a restore loads the shown
    // screen again.
    void addJournalHistory();

    // First, so that every panel builds its controls with the texts of the interface language.
    InterfaceLanguage language_;
    RomImage image_;
    StartFolder startFolder_;
    // Before the panels, which observe it, and outliving them: ~MainWindow takes the panel down
    // first.
    ScreenEditor editor_;
    ImageWrites writes_;
    QFrame* panel_;
    ErrorGuard guard_;
    PanelContext context_;

    std::unique_ptr<TilePanel> tiles_;
    std::unique_ptr<MessageField> message_;
    std::unique_ptr<ObjectsPanel> objects_;
    std::unique_ptr<PalettePanel> palettes_;
    std::unique_ptr<ScreenNavigation> navigation_;
    std::unique_ptr<StartScreenPanel> startScreen_;
    std::unique_ptr<EndScreenPanel> endScreen_;
    std::unique_ptr<EndingTextPanel> endingText_;
    std::unique_ptr<RomOpener> opener_;
    std::unique_ptr<ScreenSaver> saver_;
    std::unique_ptr<ScreenLoader> loader_;
    std::unique_ptr<ExchangePanel> exchange_;
    std::unique_ptr<InfoBanner> banner_;
    std::unique_ptr<AboutButton> about_;
    std::unique_ptr<ScreenHistory> history_;
    std::unique_ptr<UndoKeys> undoKeys_;
    GridTools* gridTools_ = nullptr;
    std::unique_ptr<WorldOverview> overview_;
    bool centred_ = false;
    std::unique_ptr<TestPlay> testPlay_;
    ProblemsWindow* problems_ = nullptr;
    HistoryWindow* journalHistory_ = nullptr;
};
