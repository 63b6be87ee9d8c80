// Save screen writes the document over the record it was loaded from, and only when every value
// came from that record: otherwise it would put parts of another screen over this one. Save
// screen and both imports refuse alike, in the interface language.
#pragma once

class ScreenDocument;

// Throws EditorError when the document may not be saved.
void RefuseUnlessSaveable(const ScreenDocument& document);
