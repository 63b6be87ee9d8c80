// The interface language: English design texts, Russian at run time. The
// translations come from Qt's translation files built into the program, so a
// third language needs a translation file and no code. Each panel puts the
// texts of its own controls through the translation as it builds them, so they
// appear in the language installed here.
#pragma once

#include <QStringList>
#include <QTranslator>

class InterfaceLanguage {
public:
    static constexpr int kEnglish = 0;
    static constexpr int kRussian = 1;

    // Flag 0 keeps English; flag 1 installs the Russian translation for the
    // life of this object.
    explicit InterfaceLanguage(int flag);
    // "en" keeps the design texts; any other code installs the translation of
    // that code for the life of this object.
    explicit InterfaceLanguage(const QString& code);
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    // "en" and the code of every translation file the program holds.
    static QStringList available();

private:
    QTranslator translator_;
    bool installed_ = false;
};
