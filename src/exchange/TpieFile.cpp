/*
 * Reads exactly as many lines as TpieLines holds, with missing ones as empty text and extras
 * ignored, and writes each line with CR LF.
 */
#include "exchange/TpieFile.h"

#include "exchange/TextLines.h"

TpieLines ReadTpieFile(std::string_view bytes) {
    TextLineReader reader(bytes);
    TpieLines lines;
    for (std::string& line : lines) {
        line = reader.ReadLine();
    }
    return lines;
}

std::string WriteTpieFile(const TpieLines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        AppendLine(text, line);
    }
    return text;
}
