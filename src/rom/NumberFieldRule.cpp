/*
 * Clamps a numeric field's text to its rule and steps it by one, returning new text only when
 * something must be written, so an untouched text keeps its leading zeros. StepFieldText runs the
 * clamp first and steps from the clamped value.
 */
#include "rom/NumberFieldRule.h"

#include "rom/DecimalText.h"

std::optional<std::string> ClampFieldText(const NumberFieldRule& rule, FieldClamp clamp,
                                          const std::string& text) {
    if (clamp == FieldClamp::None ||
        (clamp == FieldClamp::KeepingZeroUnlessEmpty && text.empty())) {
        return std::nullopt;
    }
    const std::int32_t value = DecimalTextToInt(text);
    // Under the zero-keeping clamps the lower test starts at 0, so with kEndScreenRule "0" stays
    // while "-3" becomes "1" and "200" becomes "128".
    const std::int32_t keptFrom = clamp == FieldClamp::ToRange ? rule.low : 0;
    if (value > rule.high) {
        return IntToDecimalText(rule.high);
    }
    if (value < keptFrom) {
        return IntToDecimalText(rule.low);
    }
    return std::nullopt;
}

StepOutcome StepFieldText(const NumberFieldRule& rule, FieldClamp startClamp,
                          StepDirection direction, const std::string& text) {
    StepOutcome outcome;
    outcome.text = ClampFieldText(rule, startClamp, text);
    const std::int32_t value = DecimalTextToInt(outcome.text.value_or(text));
    const bool down = direction == StepDirection::Down;
    // At a bound, KeepsText leaves the clamp's result alone, so a position of "000" stepped down
    // stays "000"; an end screen of 0 stepped down writes "1" without a move.
    const bool atBound = down ? value <= rule.low : value >= rule.high;
    if (!atBound) {
        outcome.text = IntToDecimalText(down ? value - 1 : value + 1);
        outcome.moved = true;
    } else if (rule.atBound == StepAtBound::WritesBound) {
        outcome.text = IntToDecimalText(down ? rule.low : rule.high);
    }
    return outcome;
}
