// A sentence of a report as a pattern with numbered places (%1 .. %9) and what fills them, so
// that the tool prints it in English and a window can put the pattern into its own language
// first. A literal (a number, a path, a code) is never translated; a list is its items joined by
// ", ".
#pragma once

#include <string>
#include <vector>

struct Phrase {
    enum class Kind { Pattern, Literal, List };

    Kind kind = Kind::Literal;
    std::string pattern;
    std::vector<Phrase> args;

    Phrase() = default;
    // A pattern, to be translated; its places filled by args.
    Phrase(std::string pattern, std::vector<Phrase> args = {})
        : kind(Kind::Pattern), pattern(std::move(pattern)), args(std::move(args)) {}
    static Phrase Literal(std::string text);
    static Phrase List(std::vector<Phrase> items);

    // The English text.
    std::string text() const;
};

// The pattern with %1..%9 replaced by the texts given; any other % stays.
std::string FillPattern(const std::string& pattern, const std::vector<std::string>& texts);
