/*
 * Reads lines and decimal numbers from bytes in memory by moving one offset, position_, which only
 * grows. Every read leaves it at a line start or at the end. CountLines, ReadAllLines and LineAt
 * count lines the same way, and AppendLine writes what the reader reads back as one line.
 */
#include "formats/TextLines.h"

#include "rom/EditorError.h"

#include <charconv>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnds = "\r\n";

// Space, tab, line ends and the other control characters separate numbers.
bool IsBlank(char ch) {
    // Any byte up to 0x20 counts, so a NUL or a form feed also splits numbers; bytes of 0x80 and
    // above compare as unsigned and never count.
    return static_cast<unsigned char>(ch) <= 0x20;
}

} // namespace

std::size_t LineAt(std::string_view bytes, std::size_t offset) {
    std::size_t line = 1;
    const std::string_view read = bytes.substr(0, offset);
    for (std::size_t at = 0; at < read.size(); ++at) {
        const bool crLf = read[at] == '\r' && at + 1 < read.size() && read[at + 1] == '\n';
        line += (read[at] == '\n' || (read[at] == '\r' && !crLf)) ? 1 : 0;
    }
    return line;
}

TextLineReader::TextLineReader(std::string_view bytes) : bytes_(bytes) {
    while (bytes_.substr(position_, kByteOrderMark.size()) == kByteOrderMark) {
        position_ += kByteOrderMark.size();
    }
}

std::string TextLineReader::ReadLine() {
    return std::string(ReadLineView());
}

std::string_view TextLineReader::ReadLineView() {
    // Without the bounds checks of substr: a folder's import reads thousands of lines of two or
    // three characters, and the reader never stands past the end of its bytes.
    const std::size_t end = lineEnd();
    const std::string_view line(bytes_.data() + position_, end - position_);
    passLineEnd(end);
    return line;
}

std::int32_t TextLineReader::ReadInteger() {
    // CR and LF count as blanks, so empty lines before the number are passed over too.
    while (position_ < bytes_.size() && IsBlank(bytes_[position_])) {
        ++position_;
    }
    if (position_ == bytes_.size()) {
        return 0;
    }
    std::size_t end = position_;
    while (end < bytes_.size() && !IsBlank(bytes_[end])) {
        ++end;
    }
    std::string_view token = bytes_.substr(position_, end - position_);
    position_ = end;
    // One leading plus is taken, since from_chars takes none; the check below refuses a second, so
    // "++5" and a lone "+" throw.
    if (token.front() == '+') {
        token.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [stop, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // A value outside 32 bits makes from_chars report an error, and "12x" stops early; both throw.
    if (token.empty() || token.front() == '+' || error != std::errc() ||
        stop != token.data() + token.size()) {
        throw EditorError("Invalid numeric input");
    }
    // Anything after the number on its line, such as "12 apples", is dropped unread.
    skipRestOfLine();
    return value;
}

std::size_t TextLineReader::lineEnd() const {
    // A plain scan: find_first_of searches the two line ends afresh for every character.
    std::size_t end = position_;
    while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') {
        ++end;
    }
    return end;
}

void TextLineReader::passLineEnd(std::size_t end) {
    position_ = end;
    if (position_ >= bytes_.size()) {
        return;
    }
    const bool crLf =
        bytes_[position_] == '\r' && position_ + 1 < bytes_.size() && bytes_[position_ + 1] == '\n';
    position_ += crLf ? 2 : 1;
}

void TextLineReader::skipRestOfLine() {
    passLineEnd(lineEnd());
}

std::string Utf16Problem(std::string_view bytes) {
    const bool utf16 = bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF" ||
                       bytes.find('\0') != std::string_view::npos;
    return utf16 ? "UTF-16 is not read: save as UTF-8" : "";
}

void AppendLine(std::string& text, std::string_view value) {
    // A value "ab\rcd" writes "ab\r\n": whatever follows its first line end is dropped.
    text.append(value.substr(0, value.find_first_of(kLineEnds)));
    text.append(kLineEnds);
}

std::size_t CountLines(std::string_view bytes) {
    TextLineReader reader(bytes);
    std::size_t lines = 0;
    // A last line without a line end still counts, and a final line end adds no empty line:
    // "a\r\nb" gives 2, "a\r\n" gives 1 and empty bytes 0.
    for (; !reader.AtEnd(); ++lines) {
        reader.SkipLine();
    }
    return lines;
}

std::vector<std::string> ReadAllLines(std::string_view bytes) {
    TextLineReader reader(bytes);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) {
        lines.push_back(reader.ReadLine());
    }
    return lines;
}
