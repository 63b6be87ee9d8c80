/*
 * Reads and writes the 13 field lines with the shared line reader, which also reports how many
 * lines the file really held, so a caller can decide whether to refuse a short file.
 */
#include "formats/TpieFile.h"

#include "formats/TextLines.h"

TpieLines ReadTpieFile(std::string_view bytes) {
    return ReadTpieFileText(bytes).lines;
}

TpieFileText ReadTpieFileText(std::string_view bytes) {
    TextLineReader reader(bytes);
    TpieFileText text;
    for (std::string& line : text.lines) {
        // Counted before the read: once the reader stands at the end, further lines read as empty
        // and are not counted.
        text.linesGiven += reader.AtEnd() ? 0 : 1;
        line = reader.ReadLineView();
    }
    text.fieldsEnd = reader.Offset();
    return text;
}

std::string WriteTpieFile(const TpieLines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        AppendLine(text, line);
    }
    return text;
}

std::string TpieCutShortProblem(std::string_view bytes) {
    return TpieCutShortProblem(ReadTpieFileText(bytes));
}

std::string TpieCutShortProblem(const TpieFileText& text) {
    if (text.linesGiven >= kTpieLineCount) {
        return {};
    }
    return "the file is cut short after line " + std::to_string(text.linesGiven) +
           "; a T/P/I/E file has " + std::to_string(kTpieLineCount) + " lines";
}
