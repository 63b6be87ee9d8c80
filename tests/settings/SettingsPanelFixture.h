// The settings panels under test stand on a real 825 x 580 frame over a demo
// image in a temporary folder; only the user's answers are scripted, and every
// check of a save reads the bytes back from the file.
#pragma once

#include "DemoImage.h"
#include "ScriptedDialogs.h"
#include "TempImage.h"
#include "document/ScreenEditor.h"
#include "rom/RomImage.h"
#include "ui/ErrorGuard.h"
#include "ui/ImageWrites.h"
#include "ui/PanelContext.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

class SettingsPanelFixture : public ::testing::Test {
protected:
    SettingsPanelFixture()
        : guard(&panel, dialogs), context{&panel,      guard,  dialogs, image,
                                          startFolder, editor, writes} {
        panel.resize(825, 580);
        demo::WriteDemoImage(imagePath().string());
        image.setPath(imagePath().string());
    }

    std::filesystem::path imagePath() const { return folder.file("Dunmora.nes"); }
    std::vector<std::uint8_t> imageBytes() const { return ReadFileBytes(imagePath()); }

    template <class Control> Control* control(const char* name) {
        auto* found = panel.findChild<Control*>(QString::fromLatin1(name));
        if (found == nullptr) {
            ADD_FAILURE() << "no control " << name;
        }
        return found;
    }
    QLineEdit* field(const char* name) { return control<QLineEdit>(name); }
    // Opening an image enables the ROM buttons; the panels start with them off.
    void click(const char* name) {
        QPushButton* button = control<QPushButton>(name);
        button->setEnabled(true);
        button->click();
    }
    void showPanel() {
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    TempFolder folder;
    // Before the widgets, whose fields observe it until they go.
    ScreenEditor editor;
    const ScreenDocument& document{editor.document()};
    QWidget panel;
    ScriptedDialogs dialogs;
    ErrorGuard guard;
    RomImage image;
    StartFolder startFolder;
    ImageWrites writes;
    PanelContext context;
};
