// The screen's 16-character message: shown decoded from the game's character codes, kept in the
// document as the user types it, and encoded back when the screen is saved.
#pragma once

#include "rom/ScreenRecord.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

class DocumentField;
class QLineEdit;
struct PanelContext;
class WindowOrder;

class MessageField : public QObject {
    Q_OBJECT

public:
    explicit MessageField(PanelContext& context);

    QLineEdit* field() const;
    // A load empties the field and takes each character as its code is read; the field shows
    // them when the load of the record ends, also when a read fails part-way. Laying the field
    // out once instead of once per character keeps a screen load near the cost of its reads.
    class Loading {
    public:
        explicit Loading(MessageField& field) : field_(field) {}
        ~Loading();
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

        void AppendCode(std::uint8_t code);

    private:
        MessageField& field_;
        std::vector<std::uint8_t> codes_;
    };

private:
    DocumentField* messageField_;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
