#include "ui/InterfaceLanguage.h"

#include <QCoreApplication>

InterfaceLanguage::InterfaceLanguage(int flag) : flag_(flag) {
    if (flag_ == kRussian && translator_.load(QStringLiteral(":/i18n/dunmora_ru.qm"))) {
        installed_ = QCoreApplication::installTranslator(&translator_);
    }
}

InterfaceLanguage::~InterfaceLanguage() {
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
    }
}
