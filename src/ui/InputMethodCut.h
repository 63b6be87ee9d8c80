// An input method commits its text in one event that no key filter sees; a field that keeps only
// part of it passes on the same event with the commit cut to that part.
#pragma once

#include <QInputMethodEvent>
#include <memory>

// The event with its commit string replaced by what the field keeps, preedit and replacement
// range unchanged. (Qt's events cannot be copied or moved.)
inline std::unique_ptr<QInputMethodEvent> WithCommitCut(const QInputMethodEvent& event,
                                                        const QString& kept) {
    auto cut = std::make_unique<QInputMethodEvent>(event.preeditString(), event.attributes());
    cut->setCommitString(kept, event.replacementStart(), event.replacementLength());
    return cut;
}
