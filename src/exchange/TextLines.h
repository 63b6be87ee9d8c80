// Both exchange formats are plain text read line by line as the game's tools always wrote them:
// lines end in CR LF when written, and a reader takes CR LF or a lone LF. The reader works on
// the file's bytes in memory, so a format never touches the file system itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TextLineReader {
public:
    explicit TextLineReader(std::string_view bytes) : bytes_(bytes) {}

    // All characters up to the line end, which is consumed; an empty text at the end of the file.
    std::string ReadLine();
    // Skips blanks and line ends, reads a decimal integer and drops the rest of its line. The end
    // of the file before a number reads as 0; anything else that is not a 32-bit decimal integer
    // throws EditorError "Invalid numeric input".
    std::int32_t ReadInteger();

private:
    void skipRestOfLine();

    std::string_view bytes_;
    std::size_t position_ = 0;
};

// The line and its CR LF.
void AppendLine(std::string& text, std::string_view line);
