/*
 * Checks how a NumberFieldRule's bounds are applied to a text field. ClampFieldText returns the
 * text to show, or nothing when the text stays, under each FieldClamp kind. StepFieldText first
 * clamps with the given kind, then moves one step up or down and reports whether the value moved.
 * Text that has to be read as a number and is not one fails with its own message.
 */
#include "rom/NumberFieldRule.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>

namespace {

// Range 1 to 10, writing the bound when a step is stopped there; kZeroToTen instead leaves its
// text as it is.
constexpr NumberFieldRule kOneToTen{1, 10, StepAtBound::WritesBound};
constexpr NumberFieldRule kZeroToTen{0, 10, StepAtBound::KeepsText};

// A null expected text means no change, matching the empty optional the functions return.
std::optional<std::string> Shows(const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
}

} // namespace

TEST(NumberFieldRule, EachClampKindBoundsTheTextItsOwnWay) {
    const struct {
        FieldClamp clamp;
        const char* text;
        const char* shows; // nullptr: the text is left as it was
    } cases[] = {
        {FieldClamp::None, "999", nullptr},
        {FieldClamp::None, "ab", nullptr},
        {FieldClamp::ToRange, "11", "10"},
        {FieldClamp::ToRange, "0", "1"},
        {FieldClamp::ToRange, "-3", "1"},
        {FieldClamp::ToRange, "007", nullptr},
        {FieldClamp::ToRange, "10", nullptr},
        {FieldClamp::KeepingZero, "0", nullptr},
        {FieldClamp::KeepingZero, "-1", "1"},
        {FieldClamp::KeepingZero, "500", "10"},
        {FieldClamp::KeepingZeroUnlessEmpty, "", nullptr},
        {FieldClamp::KeepingZeroUnlessEmpty, "0", nullptr},
        {FieldClamp::KeepingZeroUnlessEmpty, "-1", "1"},
        {FieldClamp::KeepingZeroUnlessEmpty, "11", "10"},
    };
    // "007" under ToRange is within range and keeps its leading zeros; KeepingZero lets 0 through
    // below the minimum; only KeepingZeroUnlessEmpty accepts an empty text, which KeepingZero
    // refuses as no number.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("clamp ") + std::to_string(static_cast<int>(c.clamp)) + " on \"" +
                     c.text + "\"");
        EXPECT_EQ(ClampFieldText(kOneToTen, c.clamp, c.text), Shows(c.shows));
    }
}

TEST(NumberFieldRule, AStepStartsWithTheGivenClampAndStopsAtTheBound) {
    const struct {
        const NumberFieldRule& rule;
        FieldClamp startClamp;
        StepDirection direction;
        const char* text;
        const char* shows;
        bool moves;
    } cases[] = {
        {kOneToTen, FieldClamp::None, StepDirection::Down, "99", "98", true},
        {kOneToTen, FieldClamp::ToRange, StepDirection::Down, "99", "9", true},
        {kOneToTen, FieldClamp::ToRange, StepDirection::Up, "99", "10", false},
        {kOneToTen, FieldClamp::None, StepDirection::Down, "1", "1", false},
        {kOneToTen, FieldClamp::None, StepDirection::Up, "007", "8", true},
        {kZeroToTen, FieldClamp::ToRange, StepDirection::Down, "000", nullptr, false},
        {kZeroToTen, FieldClamp::ToRange, StepDirection::Up, "10", nullptr, false},
        {kZeroToTen, FieldClamp::ToRange, StepDirection::Up, "-5", "1", true},
    };
    // Under ToRange, "99" is first clamped to 10: stepping down then gives 9, while stepping up
    // stays at the bound, writes "10" and reports no move. kZeroToTen keeps its text at a bound,
    // so "000" down and "10" up change nothing, and "-5" up clamps to 0 and then steps to 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.direction == StepDirection::Up ? ">" : "<") + " on \"" + c.text +
                     "\"");
        const StepOutcome outcome = StepFieldText(c.rule, c.startClamp, c.direction, c.text);
        EXPECT_EQ(outcome.text, Shows(c.shows));
        EXPECT_EQ(outcome.moved, c.moves);
    }
}

TEST(NumberFieldRule, TextThatIsNoNumberStopsAClampThatReadsIt) {
    EXPECT_EQ(ErrorOf([] { ClampFieldText(kOneToTen, FieldClamp::ToRange, "1x"); }),
              "'1x' is not a valid integer value");
    EXPECT_EQ(ErrorOf([] { ClampFieldText(kOneToTen, FieldClamp::KeepingZero, ""); }),
              "'' is not a valid integer value");
    EXPECT_EQ(ErrorOf([] { StepFieldText(kOneToTen, FieldClamp::None, StepDirection::Up, "ab"); }),
              "'ab' is not a valid integer value");
}
