#include "exchange/ExchangeText.h"

#include "exchange/Utf8Text.h"

QString DecodeExchangeLine(const std::string& bytes) {
    return QString::fromStdU32String(DecodeExchangeText(bytes));
}
