// A real editor window in a temporary start directory, with the user's side of
// its dialogs scripted.
#pragma once

#include "DocumentValues.h"
#include "ScriptedDialogs.h"
#include "StartDirectory.h"
#include "editor/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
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

    // Open ROM with the user picking this file.
    void openImage(const std::filesystem::path& image) {
        dialogs_.files.push_back(QString::fromStdString(image.string()));
        click(QStringLiteral("Button2"));
    }

    StartDirectory start_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;
};
