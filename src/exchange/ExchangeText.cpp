#include "exchange/ExchangeText.h"

#include <QStringDecoder>

QString DecodeExchangeLine(const std::string& bytes) {
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(view);
    return utf8.hasError() ? QString::fromLatin1(view) : text;
}

std::string EncodeExchangeLine(const QString& text) {
    return text.toStdString();
}
