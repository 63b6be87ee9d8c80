/*
 * Sets one flag for each part whose comparison says the two documents differ, so two documents
 * that compare equal in every part give an empty set, which empty() reports.
 */
#include "document/DocumentChange.h"

DocumentParts DocumentParts::Between(const ScreenDocument& before, const ScreenDocument& after) {
    DocumentParts parts;
    if (!after.sameTiles(before)) {
        parts |= DocumentPart::Tiles;
    }
    if (!after.sameObjects(before)) {
        parts |= DocumentPart::Objects;
    }
    if (!after.sameTexts(before)) {
        parts |= DocumentPart::Texts;
    }
    if (!(after.view() == before.view())) {
        parts |= DocumentPart::View;
    }
    if (!after.sameSource(before)) {
        parts |= DocumentPart::Source;
    }
    return parts;
}
