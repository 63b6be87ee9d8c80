#include "editor/ScreenHistory.h"

#include "ui/DocumentField.h"

#include <QApplication>
#include <QWidget>

ScreenHistory::ScreenHistory(ScreenDocument& document, ShowScreen show, QObject* parent)
    : QObject(parent), document_(document), show_(std::move(show)) {
    restart();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget*) { closeTyping(old); });
}

void ScreenHistory::restart() {
    history_.restart(document_);
}

void ScreenHistory::rebase() {
    history_.rebase(document_);
}

void ScreenHistory::commitEdits() {
    closeTyping(QApplication::focusWidget());
    history_.commit(document_);
}

void ScreenHistory::undo() {
    commitEdits();
    const ScreenDocument shown = document_;
    if (history_.undo(document_)) {
        show_(shown);
    }
}

void ScreenHistory::redo() {
    commitEdits();
    const ScreenDocument shown = document_;
    if (history_.redo(document_)) {
        show_(shown);
    }
}

void ScreenHistory::closeTyping(const QWidget* field) {
    const DocumentField* typed = DocumentField::of(field);
    if (typed != nullptr && &typed->document() == &document_ && IsScreenText(typed->which())) {
        history_.commitText(typed->which(), document_);
    }
}
