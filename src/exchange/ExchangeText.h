// Exchange files hold plain text, one byte per character for everything the game can show.
// Other characters (the marks that stand for codes outside the game's table) travel as UTF-8,
// and a file from an older tool whose bytes are not UTF-8 is read as Latin-1 rather than refused.
#pragma once

#include <QString>
#include <string>

QString DecodeExchangeLine(const std::string& bytes);
