#include "editor/ScreenHistory.h"

#include "ui/DocumentField.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

ScreenHistory::ScreenHistory(ScreenDocument& document, ShowScreen show, QObject* parent)
    : QObject(parent), document_(document), show_(std::move(show)) {
    restart();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (typing_ && typing_->field == old) {
            closeTyping();
        }
    });
}

void ScreenHistory::watchTyping(const QWidget* window) {
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        const DocumentField* shown = DocumentField::of(field);
        if (shown == nullptr || !IsScreenText(shown->which())) {
            continue;
        }
        connect(field, &QLineEdit::textEdited, this, [this, field, shown](const QString& text) {
            if (typing_ && typing_->field != field) {
                closeTyping();
            }
            typing_ = Typing{field, shown->which(), text.toStdString()};
        });
        // A clamp of the text typed last belongs to the typing's step: "300" brought to 191
        // is undone in one, never back to "300".
        connect(shown, &DocumentField::clamped, this, [this, field](const std::string& text) {
            if (typing_ && typing_->field == field) {
                typing_->text = text;
            }
        });
    }
}

void ScreenHistory::restart() {
    typing_.reset();
    history_.restart(document_);
    emit stepsChanged();
}

void ScreenHistory::rebase() {
    typing_.reset();
    history_.rebase(document_);
}

void ScreenHistory::saved() {
    rebase();
    history_.markSaved();
}

void ScreenHistory::commitEdits() {
    closeTyping();
    if (history_.commit(document_)) {
        emit stepsChanged();
    }
}

void ScreenHistory::undo() {
    commitEdits();
    const ScreenDocument shown = document_;
    if (history_.undo(document_)) {
        show_(shown);
        emit stepsChanged();
    }
}

void ScreenHistory::redo() {
    commitEdits();
    const ScreenDocument shown = document_;
    if (history_.redo(document_)) {
        show_(shown);
        emit stepsChanged();
    }
}

void ScreenHistory::closeTyping() {
    if (typing_) {
        const bool stepped = history_.commitText(typing_->which, typing_->text);
        typing_.reset();
        if (stepped) {
            emit stepsChanged();
        }
    }
}
