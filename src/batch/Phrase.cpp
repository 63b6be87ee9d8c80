/*
 * Renders a Phrase tree into English: text() renders every argument first, then a literal returns
 * its pattern unchanged, a list joins its items' texts with ", " and a pattern hands the texts to
 * FillPattern.
 */
#include "batch/Phrase.h"

Phrase Phrase::Literal(std::string text) {
    Phrase phrase;
    phrase.pattern = std::move(text);
    return phrase;
}

Phrase Phrase::List(std::vector<Phrase> items) {
    Phrase list;
    list.kind = Kind::List;
    list.args = std::move(items);
    return list;
}

std::string Phrase::text() const {
    std::vector<std::string> texts;
    for (const Phrase& arg : args) {
        texts.push_back(arg.text());
    }
    switch (kind) {
    case Kind::Literal:
        return pattern;
    case Kind::List: {
        std::string joined;
        for (std::size_t at = 0; at < texts.size(); ++at) {
            joined += (at == 0 ? "" : ", ") + texts[at];
        }
        return joined;
    }
    case Kind::Pattern:
        break;
    }
    return FillPattern(pattern, texts);
}

std::string FillPattern(const std::string& pattern, const std::vector<std::string>& texts) {
    std::string filled;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // Only one digit is read, so a place reaches no further than the ninth text. With texts
        // {"5"}, "screen %1 of %2" gives "screen 5 of %2", because a place with no text keeps its
        // % and digit, and "%10" gives "50".
        if (pattern[at] == '%' && at + 1 < pattern.size() && pattern[at + 1] >= '1' &&
            pattern[at + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[at + 1] - '1');
            if (index < texts.size()) {
                filled += texts[index];
                ++at;
                continue;
            }
        }
        filled += pattern[at];
    }
    return filled;
}
