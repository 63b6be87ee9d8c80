/*
 * Builds the ending-text box and its Save button, and keeps the document's ending text in step
 * with the box. Every change in the box is copied into the document, and text the program shows is
 * set in the document before the box. A screen load feeds codes through a Loading object, whose
 * destructor decodes them and shows the result once. Save writes the document's text, not the
 * box's, into the image through one journaled write.
 */
#include "settings/EndingTextPanel.h"

#include "document/ScreenEditor.h"
#include "journal/JournaledWrite.h"
#include "rom/GameText.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rules/GameSettings.h"
#include "settings/EndingTextBox.h"
#include "ui/Controls.h"
#include "ui/ErrorGuard.h"
#include "ui/FieldHooks.h"
#include "ui/ImageWrites.h"
#include "ui/PanelContext.h"
#include "ui/WindowOrder.h"

#include <QPushButton>
#include <string>

EndingTextPanel::EndingTextPanel(PanelContext& context) : context_(context) {
    QWidget* panel = context.panel;
    endingTextBox_ = new EndingTextBox(panel, region::kEndingTextLength);
    endingTextBox_->setObjectName(QStringLiteral("Memo1"));
    endingTextBox_->setGeometry(624, 454, 191, 51);
    endingTextBox_->setPlainText(QStringLiteral("Memo1"));
    endingTextBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    endingTextBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    endingTextBox_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control, as in every other field of the panel.
    endingTextBox_->setTabChangesFocus(true);
    // The tooltip lists the characters the game can show, as GameCharacterList gives them.
    endingTextBox_->setToolTip(QString::fromStdU32String(GameCharacterList()));

    saveEndingTextButton_ =
        MakeButton(panel, QStringLiteral("Button41"), tr("Save Ending text"), {624, 508, 190, 25});
    // Disabled at first, the button imageButtons lists.
    saveEndingTextButton_->setEnabled(false);

    // Whatever the user does to the box reaches the document at once.
    connect(endingTextBox_, &QPlainTextEdit::textChanged, this, [this] {
        // toStdString gives UTF-8, which Button41Click reads back through QString::fromStdString.
        context_.editor.takeFieldText(DocumentText::EndingText,
                                      endingTextBox_->toPlainText().toStdString());
    });
    FieldHooks* hooks = FieldHooks::attach(endingTextBox_, &context.guard);
    // The box's typed characters pass through Memo1KeyPress via the field hooks.
    hooks->charTyped = [this](QChar typed) { return Memo1KeyPress(typed); };
    connect(saveEndingTextButton_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button41Click(); }));
}

void EndingTextPanel::ShowInstructionText() {
    showText(
        tr("Ending text: 32 symbols in line. If End screen number = 0, then game never ends!"));
}

void EndingTextPanel::showText(const QString& text) {
    // The document is set first. If the box lays itself out again, setPlainText fires textChanged,
    // which hands the document the box's plain text once more.
    context_.editor.setText(DocumentText::EndingText, text.toStdString());
    endingTextBox_->showText(text);
}

EndingTextPanel::Loading::Loading(EndingTextPanel& panel) : panel_(panel) {}

EndingTextPanel::Loading::~Loading() {
    // Decoded codes go through showText, so the document takes the text as well as the box.
    panel_.showText(QString::fromStdU32String(DecodeGameText(codes_)));
}

void EndingTextPanel::Loading::AppendCode(std::uint8_t code) {
    codes_.push_back(code);
}

bool EndingTextPanel::Memo1KeyPress(QChar typed) {
    // Returns false only for a typed carriage return. Every other character is allowed through.
    constexpr QChar kEnter(0x0D);
    return typed != kEnter;
}

void EndingTextPanel::Button41Click() {
    const ImageWrites::Scope write(context_.writes);
    // The text comes from the document, which textChanged keeps equal to the box's. UTF-8 is
    // turned back into UTF-32, so each character is one element.
    const std::u32string text =
        QString::fromStdString(context_.editor.document().text(DocumentText::EndingText))
            .toStdU32String();
    // Written inside one journaled write labelled "ending text".
    WriteThroughJournal(context_.image, EditorWrite("ending text"),
                        [&](RomImage& image) { WriteEndingText(image, text); });
}

void EndingTextPanel::reportWindowOrder(WindowOrder& order) const {
    // Tab stops 59 and 60 follow the end-screen panel's 55 to 58.
    constexpr int kMemo1Tab = 59;
    constexpr int kButton41Tab = 60;
    order.addTabStop(kMemo1Tab, endingTextBox_);
    order.addTabStop(kButton41Tab, saveEndingTextButton_);
}
