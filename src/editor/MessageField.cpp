#include "editor/MessageField.h"

#include "rom/GameText.h"
#include "ui/Controls.h"
#include "ui/PanelContext.h"
#include "ui/WindowOrder.h"

#include <QLineEdit>
#include <algorithm>

namespace {

QString Padded(const QString& text) {
    return text.leftJustified(ScreenRecord::kMessageLength, QLatin1Char(' '));
}

} // namespace

MessageField::MessageField(PanelContext& context) {
    MakeLabel(context.panel, QStringLiteral("Label4"), tr("Screen message:"), 8, 247);
    edit2_ = MakeTextField(context.panel, QStringLiteral("Edit2"), QString(),
                           QRect(96, 244, 176, 21), ScreenRecord::kMessageLength);
    edit2_->setToolTip(QString::fromStdU32String(GameCharacterList()));
}

MessageField::Loading::~Loading() {
    if (started_) {
        field_.edit2_->setText(text_);
    }
}

void MessageField::Loading::AppendCode(std::uint8_t code) {
    started_ = true;
    text_ += QString::fromStdU32String(DecodeGameText({code}));
}

std::array<std::uint8_t, ScreenRecord::kMessageLength> MessageField::Encode() const {
    const auto codes =
        EncodeGameText(Padded(edit2_->text()).toStdU32String(), ScreenRecord::kMessageLength);
    std::array<std::uint8_t, ScreenRecord::kMessageLength> result{};
    std::copy(codes.begin(), codes.end(), result.begin());
    return result;
}

void MessageField::PadToFullLength() {
    const QString padded = Padded(edit2_->text());
    if (padded != edit2_->text()) {
        edit2_->setText(padded);
    }
}

void MessageField::reportWindowOrder(WindowOrder& order) const {
    constexpr int kEdit2Tab = 5;
    order.addTabStop(kEdit2Tab, edit2_);
}
