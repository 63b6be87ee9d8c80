// A finding of the image report in the interface language: each pattern of its phrases goes
// through the translation (context "Findings", keyed on the English pattern) and then takes its
// places, so numbers, codes and paths stay as the report gives them. A pattern without a
// translation shows in English.
#pragma once

#include <QString>

struct Finding;
struct Phrase;

QString PhraseText(const Phrase& phrase);
// "image" or "screen N".
QString FindingPlaceText(const Finding& finding);
