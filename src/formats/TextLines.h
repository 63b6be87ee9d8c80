// Both exchange formats are plain text read line by line as the game's tools always wrote them:
// lines end in CR LF when written, and a reader takes CR LF, a lone LF or a lone CR, after a
// UTF-8 byte-order mark that an editor may have put first. The reader works on the file's bytes
// in memory, so a format never touches the file system itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The number, from 1, of the line that the byte at offset stands in, as the reader counts lines.
std::size_t LineAt(std::string_view bytes, std::size_t offset);

class TextLineReader {
public:
    // Drops every byte-order mark at the start: a mark added twice by tools that each add one
    // would otherwise stay in the first value, which the writer could not give back.
    explicit TextLineReader(std::string_view bytes);

    // All characters up to the line end, which is consumed; an empty text at the end of the file.
    std::string ReadLine();
    // As ReadLine, as a view into the bytes the reader was given.
    std::string_view ReadLineView();
    // As ReadLine, without the characters.
    void SkipLine() { skipRestOfLine(); }
    // Skips blanks and line ends, reads a decimal integer and drops the rest of its line. The end
    // of the file before a number reads as 0; anything else that is not a 32-bit decimal integer
    // throws EditorError "Invalid numeric input".
    std::int32_t ReadInteger();
    // Whether every line has been read.
    bool AtEnd() const { return position_ >= bytes_.size(); }
    // The number of the line the reader stands in, from 1; after a number that failed, its line.
    std::size_t line() const { return LineAt(bytes_, position_); }
    // Where the reader stands in the bytes it was given: after a line, where the next one starts.
    std::size_t Offset() const { return position_; }

private:
    // Where the current line's characters stop: its CR or LF, or the end of the file.
    std::size_t lineEnd() const;
    // Moves past the line end at end: CR LF, a lone CR or LF, or nothing at the end of the file.
    void passLineEnd(std::size_t end);
    void skipRestOfLine();

    std::string_view bytes_;
    std::size_t position_ = 0;
};

// "UTF-16 is not read: save as UTF-8" for text saved as UTF-16 (a byte-order mark of UTF-16, or
// a NUL byte, which no text of the formats holds), which the reader would cut at its first NUL;
// empty otherwise.
std::string Utf16Problem(std::string_view bytes);

// Every line of the file, as the reader reads them.
std::vector<std::string> ReadAllLines(std::string_view bytes);
// How many lines ReadAllLines gives, without making them.
std::size_t CountLines(std::string_view bytes);

// The value's first line (up to a CR or LF in it) and CR LF: a value never splits into two
// lines, which would shift every value after it.
void AppendLine(std::string& text, std::string_view value);
