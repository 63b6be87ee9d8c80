/*
 * Returns the clamp that the field's table names for a widget event, with one member for each
 * event.
 */
#include "ui/NumberFieldEvents.h"

FieldClamp NumberFieldEvents::clampOn(FieldEvent event) const {
    switch (event) {
    case FieldEvent::KeyDown:
        return onKeyDown;
    case FieldEvent::MouseMove:
        return onMouseMove;
    case FieldEvent::StepStart:
        return onStepStart;
    case FieldEvent::Commit:
        return onCommit;
    }
    // Reached only for a value outside the four enumerators, which gets no clamp.
    return FieldClamp::None;
}
