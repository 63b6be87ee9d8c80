/*
 * Loads a translation file from the built-in resource folder by language code and installs it for
 * the whole application while the object lives. available() lists the codes of the files found
 * there, with English always first.
 */
#include "ui/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString kTranslations = QStringLiteral(":/i18n");
const QString kEnglishCode = QStringLiteral("en");

} // namespace

InterfaceLanguage::InterfaceLanguage(int flag)
    : InterfaceLanguage(flag == kRussian ? QStringLiteral("ru") : kEnglishCode) {}

InterfaceLanguage::InterfaceLanguage(const QString& code) {
    // English needs no file. A code whose file does not load leaves the design texts in place
    // without an error.
    if (code != kEnglishCode && translator_.load(kTranslations + QStringLiteral("/dunmora_") +
                                                 code + QStringLiteral(".qm"))) {
        // installed_ records success, so the destructor removes only a translator that was
        // actually installed.
        installed_ = QCoreApplication::installTranslator(&translator_);
    }
}

InterfaceLanguage::~InterfaceLanguage() {
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
    }
}

QStringList InterfaceLanguage::available() {
    QStringList codes{kEnglishCode};
    const QString prefix = QStringLiteral("dunmora_");
    for (const QString& file :
         QDir(kTranslations)
             .entryList({prefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name)) {
        // "dunmora_ru.qm" loses its 8-character prefix and its 3-character ".qm", which leaves
        // "ru".
        codes.append(file.mid(prefix.size()).chopped(3));
    }
    return codes;
}
