/*
 * Shows the screen's message in a line edit capped at the record's message length and bound to the
 * document's Message text through a DocumentField. During a screen load, Loading gathers the
 * game's character codes and decodes them into the field once, in its destructor.
 */
#include "editor/MessageField.h"

#include "document/ScreenDocument.h"
#include "rom/GameText.h"
#include "ui/Controls.h"
#include "ui/DocumentField.h"
#include "ui/PanelContext.h"
#include "ui/WindowOrder.h"

#include <QLineEdit>

MessageField::MessageField(PanelContext& context) {
    MakeLabel(context.panel, QStringLiteral("Label4"), tr("Screen message:"), 8, 247);
    QLineEdit* edit2 = MakeTextField(context.panel, QStringLiteral("Edit2"), QString(),
                                     QRect(96, 244, 176, 21), ScreenRecord::kMessageLength);
    // The tooltip lists the characters the game can show.
    edit2->setToolTip(QString::fromStdU32String(GameCharacterList()));
    messageField_ = new DocumentField(edit2, context.editor, DocumentText::Message);
}

QLineEdit* MessageField::field() const {
    return messageField_->widget();
}

MessageField::Loading::~Loading() {
    // If no code was gathered, the field keeps its current text.
    if (!codes_.empty()) {
        field_.messageField_->set(QString::fromStdU32String(DecodeGameText(codes_)).toStdString());
    }
}

void MessageField::Loading::AppendCode(std::uint8_t code) {
    codes_.push_back(code);
}

void MessageField::reportWindowOrder(WindowOrder& order) const {
    constexpr int kEdit2Tab = 5;
    order.addTabStop(kEdit2Tab, messageField_->widget());
}
