#include "journal/JournalEntry.h"

#include <gtest/gtest.h>

// A field gives back its text, escapes in either case of hex; what is no field is refused.
TEST(JournalEntry, FieldsGiveBackTheirText) {
    for (const std::string text : {"import-all of hack/", "screen 5", "50% off\n\x7f", ""}) {
        std::string back;
        EXPECT_TRUE(UnescapeField(EscapedField(text), back)) << text;
        EXPECT_EQ(back, text);
    }
    const struct {
        const char* field;
        bool valid;
        const char* text;
    } cases[] = {
        {"a%2Ab", true, "a*b"}, {"a%2ab", true, "a*b"}, {"a%2", false, ""},
        {"a%zzb", false, ""},   {"a%g0", false, ""},
    };
    for (const auto& c : cases) {
        std::string back;
        EXPECT_EQ(UnescapeField(c.field, back), c.valid) << c.field;
        if (c.valid) {
            EXPECT_EQ(back, c.text) << c.field;
        }
    }
}
