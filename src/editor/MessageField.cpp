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
    edit2->setToolTip(QString::fromStdU32String(GameCharacterList()));
    edit2_ = new DocumentField(edit2, context.document, DocumentText::Message);
}

QLineEdit* MessageField::field() const {
    return edit2_->widget();
}

MessageField::Loading::~Loading() {
    if (!codes_.empty()) {
        field_.edit2_->set(QString::fromStdU32String(DecodeGameText(codes_)).toStdString());
    }
}

void MessageField::Loading::AppendCode(std::uint8_t code) {
    codes_.push_back(code);
}

void MessageField::PadToFullLength() {
    ScreenDocument& document = edit2_->document();
    edit2_->set(document.paddedMessage());
}

void MessageField::ShowText() {
    edit2_->show();
}

void MessageField::reportWindowOrder(WindowOrder& order) const {
    constexpr int kEdit2Tab = 5;
    order.addTabStop(kEdit2Tab, edit2_->widget());
}
