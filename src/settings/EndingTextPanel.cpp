#include "settings/EndingTextPanel.h"

#include "document/ScreenDocument.h"
#include "journal/JournaledWrite.h"
#include "rom/GameText.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rules/GameSettings.h"
#include "settings/EndingTextBox.h"
#include "ui/Controls.h"
#include "ui/ErrorGuard.h"
#include "ui/FieldHooks.h"
#include "ui/PanelContext.h"
#include "ui/WindowOrder.h"

#include <QPushButton>
#include <string>

EndingTextPanel::EndingTextPanel(PanelContext& context) : context_(context) {
    QWidget* panel = context.panel;
    memo1_ = new EndingTextBox(panel, region::kEndingTextLength);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    memo1_->setGeometry(624, 454, 191, 51);
    memo1_->setPlainText(QStringLiteral("Memo1"));
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control, as in every other field of the panel.
    memo1_->setTabChangesFocus(true);
    memo1_->setToolTip(QString::fromStdU32String(GameCharacterList()));

    button41_ =
        MakeButton(panel, QStringLiteral("Button41"), tr("Save Ending text"), {624, 508, 190, 25});
    button41_->setEnabled(false);

    // Whatever the user does to the box reaches the document at once.
    connect(memo1_, &QPlainTextEdit::textChanged, this, [this] {
        context_.document.setText(DocumentText::EndingText, memo1_->toPlainText().toStdString());
    });
    FieldHooks* hooks = FieldHooks::attach(memo1_, &context.guard);
    hooks->charTyped = [this](QChar typed) { return Memo1KeyPress(typed); };
    connect(button41_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button41Click(); }));
}

void EndingTextPanel::ShowInstructionText() {
    showText(
        tr("Ending text: 32 symbols in line. If End screen number = 0, then game never ends!"));
}

void EndingTextPanel::showText(const QString& text) {
    context_.document.setText(DocumentText::EndingText, text.toStdString());
    memo1_->showText(text);
}

EndingTextPanel::Loading::Loading(EndingTextPanel& panel) : panel_(panel) {}

EndingTextPanel::Loading::~Loading() {
    panel_.showText(QString::fromStdU32String(DecodeGameText(codes_)));
}

void EndingTextPanel::Loading::AppendCode(std::uint8_t code) {
    codes_.push_back(code);
}

bool EndingTextPanel::Memo1KeyPress(QChar typed) {
    constexpr QChar kEnter(0x0D);
    return typed != kEnter;
}

void EndingTextPanel::Button41Click() {
    const std::u32string text =
        QString::fromStdString(context_.document.text(DocumentText::EndingText)).toStdU32String();
    WriteThroughJournal(context_.image, EditorWrite("ending text"),
                        [&](RomImage& image) { WriteEndingText(image, text); });
}

void EndingTextPanel::reportWindowOrder(WindowOrder& order) const {
    constexpr int kMemo1Tab = 59;
    constexpr int kButton41Tab = 60;
    order.addTabStop(kMemo1Tab, memo1_);
    order.addTabStop(kButton41Tab, button41_);
}
