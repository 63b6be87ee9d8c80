// Text from a file, quoted in a message. A file may hold anything, and a message goes to a
// terminal or a message box: control characters (ESC of a terminal's escape sequences, CR, BEL,
// the C1 controls) are written as \xNN or \uNNNN, never raw, so a file can neither rewrite the
// lines before its message nor hide a character; a backslash is doubled so that the escapes
// stay unambiguous.
#pragma once

#include <string>
#include <string_view>

std::string QuotedText(std::string_view text);
// As QuotedText, without the quotes: for a name of the user's own in a listing.
std::string EscapedText(std::string_view text);
