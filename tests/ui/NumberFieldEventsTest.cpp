/*
 * Checks the event tables of the five number fields by driving each through ClampFieldText and
 * StepFieldText with the field's rule and the clamp its table binds to each event. Apply turns a
 * test action into one of those calls. It returns a StepOutcome whose text is empty when the field
 * keeps what it shows, and whose moved flag is set only by a step that changed the value. The
 * first test walks a case table per field, the second feeds text that is no integer to every clamp
 * and step, and the third checks which fields clamp on commit.
 */
#include "ui/NumberFieldEvents.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>

namespace {

// Describe indexes kNames by each enumerator's value, so the order here must match that array.
enum class Action { KeyDown, MouseMove, Commit, Down, Up };

// The name serves only the trace messages. The reference points at a namespace-scope table, so it
// stays valid for the whole run.
struct Field {
    const char* name;
    const NumberFieldEvents& events;
};

const Field kScreen{"Edit1", kScreenNumberField};
const Field kStart{"Startscreen", kStartScreenField};
const Field kEnd{"Endscreen", kEndScreenField};
const Field kPosition{"Edit3", kPositionField};
const Field kPalette{"pal1", kPaletteField};

// What the field is to show afterwards (nothing: it keeps its text), and whether a step moved
// the value.
StepOutcome Apply(const Field& field, Action action, const std::string& text) {
    const NumberFieldEvents& events = field.events;
    // Both step directions begin from the clamp bound to StepStart, so it is read once for either
    // branch.
    const FieldClamp stepStart = events.clampOn(FieldEvent::StepStart);
    switch (action) {
    case Action::KeyDown:
        // The braces build a StepOutcome from the clamp result alone, so moved keeps its default
        // and no clamp case can report a move.
        return {ClampFieldText(events.rule, events.clampOn(FieldEvent::KeyDown), text)};
    case Action::MouseMove:
        return {ClampFieldText(events.rule, events.clampOn(FieldEvent::MouseMove), text)};
    case Action::Commit:
        return {ClampFieldText(events.rule, events.clampOn(FieldEvent::Commit), text)};
    case Action::Down:
        return StepFieldText(events.rule, stepStart, StepDirection::Down, text);
    case Action::Up:
        return StepFieldText(events.rule, stepStart, StepDirection::Up, text);
    }
    // Reached only for a value that matches no enumerator, so the function still returns an
    // outcome that shows nothing and moved nothing.
    return {};
}

const char* Describe(Action action) {
    // Down and Up are written as the step buttons' arrows so the trace reads like the control.
    constexpr const char* kNames[] = {"key down", "mouse move", "commit", "<", ">"};
    return kNames[static_cast<int>(action)];
}

} // namespace

TEST(NumberFieldEvents, EveryFieldClampsAndStepsByItsOwnData) {
    // Named so that rows read as words rather than a bare true.
    constexpr bool kMoves = true;
    const struct {
        const Field& field;
        Action action;
        const char* text;
        const char* shows; // nullptr: the text is left as it was
        // Defaults to false, so only rows that expect the value to move name kMoves.
        bool moves = false;
    } cases[] = {
        // Screen number: clamps bound to 1..128 and keep a text in range as typed.
        {kScreen, Action::KeyDown, "999", "128"},
        {kScreen, Action::MouseMove, "0", "1"},
        {kScreen, Action::KeyDown, "007", nullptr},
        {kScreen, Action::Commit, "200", "128"},
        {kScreen, Action::Commit, "0", "1"},
        // Its steps start unclamped and write the bound back when standing on it.
        {kScreen, Action::Down, "1", "1"},
        {kScreen, Action::Up, "128", "128"},
        {kScreen, Action::Down, "200", "199", kMoves},
        {kScreen, Action::Up, "0", "1", kMoves},
        {kScreen, Action::Up, "999", "128"},
        {kScreen, Action::Down, "007", "6", kMoves},

        {kStart, Action::KeyDown, "500", "128"},
        {kStart, Action::MouseMove, "0", "1"},
        {kStart, Action::Commit, "0", "1"},
        {kStart, Action::Commit, "38", nullptr},
        {kStart, Action::Down, "1", "1"},
        {kStart, Action::Up, "128", "128"},
        {kStart, Action::Down, "999", "998", kMoves},

        // End screen: only a key-down turns 0 into 1.
        {kEnd, Action::KeyDown, "0", "1"},
        {kEnd, Action::MouseMove, "0", nullptr},
        {kEnd, Action::Commit, "0", nullptr},
        {kEnd, Action::MouseMove, "", nullptr},
        {kEnd, Action::MouseMove, "999", "128"},
        {kEnd, Action::MouseMove, "-3", "1"},
        {kEnd, Action::Commit, "-3", "1"},
        {kEnd, Action::Commit, "500", "128"},
        {kEnd, Action::Down, "0", "1"},
        {kEnd, Action::Up, "0", "1", kMoves},
        {kEnd, Action::Up, "128", "128"},

        // Positions: 0..191, and a step at a bound writes nothing.
        {kPosition, Action::KeyDown, "0", nullptr},
        {kPosition, Action::KeyDown, "191", nullptr},
        {kPosition, Action::KeyDown, "192", "191"},
        {kPosition, Action::KeyDown, "999", "191"},
        {kPosition, Action::KeyDown, "-1", "0"},
        {kPosition, Action::MouseMove, "-500", "0"},
        {kPosition, Action::MouseMove, "250", "191"},
        {kPosition, Action::KeyDown, "05", nullptr},
        {kPosition, Action::Up, "191", nullptr},
        {kPosition, Action::Down, "191", "190", kMoves},
        {kPosition, Action::Down, "0", nullptr},
        {kPosition, Action::Down, "000", nullptr},
        {kPosition, Action::Up, "0", "1", kMoves},
        {kPosition, Action::Up, "250", "191"},
        {kPosition, Action::Down, "250", "190", kMoves},
        {kPosition, Action::Up, "05", "6", kMoves},

        // Palette bytes: 0..255, stepping like positions.
        {kPalette, Action::KeyDown, "999", "255"},
        {kPalette, Action::MouseMove, "999", "255"},
        {kPalette, Action::KeyDown, "-4", "0"},
        {kPalette, Action::MouseMove, "007", nullptr},
        {kPalette, Action::Up, "255", nullptr},
        {kPalette, Action::Down, "0", nullptr},
        {kPalette, Action::Up, "007", "8", kMoves},
        {kPalette, Action::Up, "999", "255"},
        {kPalette, Action::Down, "999", "254", kMoves},
    };
    // For example, Screen Down on "007" reads 7 and shows "6" with a move, while Position KeyDown
    // on "05" is in range and leaves the text as typed.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field.name) + " " + Describe(c.action) + " on \"" + c.text +
                     "\"");
        // The trace names the field, the action and the text, so a failing row can be found
        // without its index.
        const StepOutcome outcome = Apply(c.field, c.action, c.text);
        // A nullptr expectation becomes nullopt, so a clamp that writes back an in-range text
        // fails as surely as a wrong value.
        EXPECT_EQ(outcome.text, c.shows ? std::optional<std::string>(c.shows) : std::nullopt);
        EXPECT_EQ(outcome.moved, c.moves);
    }
}

// Commit is left out here because three fields parse on commit and two do not, which the next test
// covers.
TEST(NumberFieldEvents, TextThatIsNoNumberStopsEveryClampAndStep) {
    for (const Field* field : {&kScreen, &kStart, &kEnd, &kPosition, &kPalette}) {
        for (const Action action : {Action::KeyDown, Action::MouseMove, Action::Down, Action::Up}) {
            // An empty text, one with no digit, and "1x", whose leading digit must not let a
            // partial parse through.
            for (const std::string text : {"", "ab", "1x"}) {
                SCOPED_TRACE(std::string(field->name) + " " + Describe(action) + " on \"" + text +
                             "\"");
                // The end-screen field on a mouse move is the only pair that lets empty text by
                // without an error, as the table row with "" also shows.
                const bool passedOver =
                    field == &kEnd && action == Action::MouseMove && text.empty();
                EXPECT_EQ(ErrorOf([&] { Apply(*field, action, text); }),
                          passedOver ? "no error" : "'" + text + "' is not a valid integer value");
            }
        }
    }
}

// An empty commit raising the parse error shows that these three fields read their text on commit,
// while position and palette fields leave even "999" untouched.
TEST(NumberFieldEvents, OnlyTheSettingsSaveAndTheScreenLoadClampBeforeUse) {
    for (const Field* field : {&kScreen, &kStart, &kEnd}) {
        EXPECT_EQ(ErrorOf([&] { Apply(*field, Action::Commit, ""); }),
                  "'' is not a valid integer value")
            << field->name;
    }
    // Save screen writes the low byte of whatever the field holds.
    for (const Field* field : {&kPosition, &kPalette}) {
        EXPECT_EQ(Apply(*field, Action::Commit, "999").text, std::nullopt) << field->name;
    }
}
