// The interface language: English design texts, Russian at run time. The
// Russian texts come from Qt's translation files, so a third language needs a
// translation file and no code. Each panel puts the texts of its own controls
// through the translation as it builds them, so they appear in the language
// installed here.
#pragma once

#include <QTranslator>

class InterfaceLanguage {
public:
    static constexpr int kEnglish = 0;
    static constexpr int kRussian = 1;

    // Flag 0 keeps English; flag 1 installs the Russian translation for the
    // life of this object.
    explicit InterfaceLanguage(int flag);
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

private:
    int flag_;
    QTranslator translator_;
    bool installed_ = false;
};
