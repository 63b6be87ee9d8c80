// Applies the numeric field rule to a field in the window: the field's text goes in, and the
// field is written only when the rule says so, so an untouched text keeps its cursor and zeros.
#pragma once

#include "rom/NumberFieldRule.h"

class QLineEdit;

// Throws EditorError, leaving the text, when the clamp reads a text that is no number.
void ClampField(QLineEdit* field, const NumberFieldRule& rule, FieldEvent event);
// True when the value moved by one; false at a bound, even when the text was rewritten.
bool StepField(QLineEdit* field, const NumberFieldRule& rule, StepDirection direction);
