// Exchange files and the tool's reports carry text as UTF-8, so the marks that stand for codes
// outside the game's table travel intact; a file from an older tool whose bytes are not UTF-8 is
// read as Latin-1 rather than refused, as the editor's import reads it.
#pragma once

#include <string>
#include <string_view>

// UTF-8 when every sequence is valid, else Latin-1. A file's byte-order mark is the line
// reader's to drop, before any line reaches this.
std::u32string DecodeExchangeText(std::string_view bytes);
std::string EncodeUtf8(const std::u32string& text);
