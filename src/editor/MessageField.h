// The screen's 16-character message: shown decoded from the game's character
// codes, and encoded back when the screen is saved.
#pragma once

#include "rom/ScreenRecord.h"

#include <QObject>
#include <array>

class QLineEdit;
struct PanelContext;

class MessageField : public QObject {
    Q_OBJECT

public:
    explicit MessageField(PanelContext& context);

    QLineEdit* field() const { return edit2_; }
    // A load empties the field and appends each character as its code is read.
    void Clear();
    void AppendCode(std::uint8_t code);
    // The game's codes of the text as 16 characters, trailing spaces added; the field keeps
    // its text, so a save that fails before it writes leaves what the user typed.
    std::array<std::uint8_t, ScreenRecord::kMessageLength> Encode() const;
    // Once the codes are in the image the field shows the spaces they hold.
    void PadToFullLength();

private:
    QLineEdit* edit2_;
};
