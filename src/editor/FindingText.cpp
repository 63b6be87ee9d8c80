/*
 * Turns report phrases into interface text. The arguments are rendered first, recursively; the
 * phrase's kind then decides whether it is taken literally, joined as a list, or translated and
 * filled.
 */
#include "editor/FindingText.h"

#include "batch/ImageReport.h"

#include <QCoreApplication>
#include <QStringList>

// The places are filled as the core fills the English pattern.
QString PhraseText(const Phrase& phrase) {
    QStringList texts;
    std::vector<std::string> filling;
    for (const Phrase& arg : phrase.args) {
        texts << PhraseText(arg);
        filling.push_back(texts.back().toStdString());
    }
    switch (phrase.kind) {
    case Phrase::Kind::Literal:
        // A literal bypasses the translation and ignores its arguments.
        return QString::fromStdString(phrase.pattern);
    case Phrase::Kind::List:
        return texts.join(QStringLiteral(", "));
    case Phrase::Kind::Pattern:
        break;
    }
    const QString translated = QCoreApplication::translate("Findings", phrase.pattern.c_str());
    return QString::fromStdString(FillPattern(translated.toStdString(), filling));
}

QString FindingPlaceText(const Finding& finding) {
    // Screen 0 stands for a finding about the whole image.
    return finding.screen == 0
               ? QCoreApplication::translate("Findings", "image")
               : QCoreApplication::translate("Findings", "screen %1").arg(finding.screen);
}
