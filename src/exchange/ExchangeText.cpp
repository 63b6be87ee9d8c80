/*
 * Decodes one exchange line's bytes to Unicode and returns them as QString.
 */
#include "exchange/ExchangeText.h"

#include "formats/Utf8Text.h"

QString DecodeExchangeLine(const std::string& bytes) {
    return QString::fromStdU32String(DecodeExchangeText(bytes));
}
