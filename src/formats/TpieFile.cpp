#include "formats/TpieFile.h"

#include "formats/TextLines.h"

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

std::string TpieCutShortProblem(std::string_view bytes) {
    const std::size_t lines = CountLines(bytes);
    if (lines >= kTpieLineCount) {
        return {};
    }
    return "the file is cut short after line " + std::to_string(lines) + "; a T/P/I/E file has " +
           std::to_string(kTpieLineCount) + " lines";
}
