// Which clamp each widget event of a numeric field runs: the fields share their ranges with the
// core, but the widgets decide when a text is clamped.
#pragma once

#include "rom/NumberFieldRule.h"

enum class FieldEvent {
    KeyDown,
    MouseMove,
    StepStart,
    // Before the value is put to use: a load of the screen number, a settings Save.
    Commit,
};

struct NumberFieldEvents {
    NumberFieldRule rule;
    FieldClamp onKeyDown;
    FieldClamp onMouseMove;
    FieldClamp onStepStart;
    FieldClamp onCommit;

    FieldClamp clampOn(FieldEvent event) const;
};

// Screen fields step without clamping first, so "<" on 999 gives 998.
inline constexpr NumberFieldEvents kScreenNumberField{kScreenNumberRule, FieldClamp::ToRange,
                                                      FieldClamp::ToRange, FieldClamp::None,
                                                      FieldClamp::ToRange};
inline constexpr NumberFieldEvents kStartScreenField{kStartScreenRule, FieldClamp::ToRange,
                                                     FieldClamp::ToRange, FieldClamp::None,
                                                     FieldClamp::ToRange};
// A key-down still turns 0 into 1; only the mouse and Save keep it.
inline constexpr NumberFieldEvents kEndScreenField{kEndScreenRule, FieldClamp::ToRange,
                                                   FieldClamp::KeepingZeroUnlessEmpty,
                                                   FieldClamp::None, FieldClamp::KeepingZero};
inline constexpr NumberFieldEvents kPositionField{
    kPositionRule, FieldClamp::ToRange, FieldClamp::ToRange, FieldClamp::ToRange, FieldClamp::None};
inline constexpr NumberFieldEvents kPaletteField{
    kPaletteRule, FieldClamp::ToRange, FieldClamp::ToRange, FieldClamp::ToRange, FieldClamp::None};
