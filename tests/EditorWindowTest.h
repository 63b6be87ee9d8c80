// A real editor window in a temporary start directory, with the user's side of
// its dialogs scripted.
#pragma once

#include "DocumentValues.h"
#include "ScriptedDialogs.h"
#include "StartDirectory.h"
#include "editor/MainWindow.h"
#include "ui/PictureBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

class EditorWindowTest : public ::testing::Test {
protected:
    void makeWindow(int languageFlag = MainWindow::kRussian) {
        window_ = std::make_unique<MainWindow>(dialogs_, languageFlag);
    }
    // Shortcuts need the window active: ASSERT_TRUE(showActiveWindow()).
    [[nodiscard]] bool showActiveWindow() {
        makeWindow();
        window_->show();
        return activate();
    }
    // The window's own windows count it as active before it is, so the test waits for the
    // application's active window itself.
    [[nodiscard]] bool activate() const {
        window_->activateWindow();
        return QTest::qWaitFor([this] { return QApplication::activeWindow() == window_.get(); });
    }

    template <typename Control = QWidget> Control* control(const QString& name) const {
        auto* found = window_->panel()->findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QString text(const QString& name) const {
        if (const auto value = DocumentValue(window_->document(), name)) {
            return *value;
        }
        return control<QLineEdit>(name)->text();
    }
    void setText(const QString& name, const QString& value) const {
        control<QLineEdit>(name)->setText(value);
    }
    // A button's click, or a left click on any other control (a picture box).
    void click(const QString& name) const {
        QWidget* widget = control(name);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->click();
        } else {
            QTest::mouseClick(widget, Qt::LeftButton);
        }
    }

    // Cell 0..47 of the screen grid.
    PictureBox* cell(int index) const {
        return control<PictureBox>(QStringLiteral("Image%1").arg(index + 1));
    }
    // Where another cell's middle lies, in the coordinates of the cell the button went down on.
    QPoint over(int from, int to) const {
        return cell(from)->mapFromGlobal(cell(to)->mapToGlobal(cell(to)->rect().center()));
    }
    // A press on one cell, the pointer through others, the release over the last.
    void drag(int from, int to, Qt::KeyboardModifiers modifiers = {},
              std::initializer_list<int> crossed = {}) const {
        QTest::mousePress(cell(from), Qt::LeftButton, modifiers);
        for (const int through : crossed) {
            QMouseEvent move(QEvent::MouseMove, over(from, through),
                             cell(from)->mapToGlobal(over(from, through)), Qt::NoButton,
                             Qt::LeftButton, modifiers);
            QApplication::sendEvent(cell(from), &move);
        }
        QTest::mouseRelease(cell(from), Qt::LeftButton, modifiers, over(from, to));
    }

    // Open ROM with the user picking this file.
    void openImage(const std::filesystem::path& image) {
        dialogs_.files.push_back(QString::fromStdString(image.string()));
        click(QStringLiteral("Button2"));
    }

    StartDirectory start_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};
