// Every numeric field of the window (screen number, start and end screen, the five positions,
// the two palette bytes) clamps and steps by one rule; what sets the fields apart is data: the
// range and whether a step at a bound rewrites the text. Which clamp a widget event runs is the
// widgets' affair. The rule works on the field's text so that a text left alone keeps its
// leading zeros.
#pragma once

#include "rom/RegionMap.h"

#include <cstdint>
#include <optional>
#include <string>

enum class FieldClamp {
    None,
    // Above the range gives its top, below gives its bottom.
    ToRange,
    // As ToRange, except that 0 stays: it is the end screen's "none set".
    KeepingZero,
    // As KeepingZero, and an empty text is passed over instead of failing.
    KeepingZeroUnlessEmpty,
};

enum class StepAtBound {
    // Nothing is written, so a text such as "000" keeps its zeros.
    KeepsText,
    // The bound is written back as plain decimal text.
    WritesBound,
};

enum class StepDirection { Down, Up };

struct NumberFieldRule {
    std::int32_t low;
    std::int32_t high;
    StepAtBound atBound;
};

inline constexpr NumberFieldRule kScreenNumberRule{1, region::kScreenCount,
                                                   StepAtBound::WritesBound};
inline constexpr NumberFieldRule kStartScreenRule = kScreenNumberRule;
inline constexpr NumberFieldRule kEndScreenRule = kScreenNumberRule;
// The position byte's places; the bytes past the last one name none.
inline constexpr NumberFieldRule kPositionRule{0, 191, StepAtBound::KeepsText};
inline constexpr NumberFieldRule kPaletteRule{0, 255, StepAtBound::KeepsText};

// The text the clamp writes, or nothing when the field keeps its text. Throws EditorError
// when the text is no decimal integer (and the clamp reads it).
std::optional<std::string> ClampFieldText(const NumberFieldRule& rule, FieldClamp clamp,
                                          const std::string& text);

struct StepOutcome {
    // What the field is to show; nothing when the step writes nothing.
    std::optional<std::string> text;
    // Whether the value moved by one; a clamp or a rewritten bound alone is no move.
    bool moved = false;
};

// The clamp a step starts with, then one step. Throws EditorError when the text is no decimal
// integer.
StepOutcome StepFieldText(const NumberFieldRule& rule, FieldClamp startClamp,
                          StepDirection direction, const std::string& text);
