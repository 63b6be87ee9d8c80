/*
 * Reads exchange text line by line or number by number from bytes in memory, keeping one position
 * shared by both reads, and writes lines ended in CR LF.
 */
#include "exchange/TextLines.h"

#include "rom/EditorError.h"

#include <charconv>

namespace {

// Space, tab, line ends and the other control characters separate numbers.
bool IsBlank(char ch) {
    return static_cast<unsigned char>(ch) <= 0x20;
}

} // namespace

std::string TextLineReader::ReadLine() {
    const std::size_t end = bytes_.find('\n', position_);
    const std::size_t stop = end == std::string_view::npos ? bytes_.size() : end;
    std::size_t lineEnd = stop;
    // A CR is dropped only when a LF follows it, so "AB\r\nC" gives "AB" then "C", and a final CR
    // without a LF stays in the line.
    if (end != std::string_view::npos && lineEnd > position_ && bytes_[lineEnd - 1] == '\r') {
        --lineEnd;
    }
    std::string line(bytes_.substr(position_, lineEnd - position_));
    // Once at the end of the bytes, every further call returns empty text.
    position_ = end == std::string_view::npos ? bytes_.size() : end + 1;
    return line;
}

std::int32_t TextLineReader::ReadInteger() {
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
    if (token.front() == '+') {
        token.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [stop, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The empty check comes first so front() is never read on an empty token; "+", "++5", "12x"
    // and values beyond 32 bits all throw.
    if (token.empty() || token.front() == '+' || error != std::errc() ||
        stop != token.data() + token.size()) {
        throw EditorError("Invalid numeric input");
    }
    skipRestOfLine();
    return value;
}

void TextLineReader::skipRestOfLine() {
    const std::size_t end = bytes_.find('\n', position_);
    position_ = end == std::string_view::npos ? bytes_.size() : end + 1;
}

void AppendLine(std::string& text, std::string_view line) {
    text.append(line);
    text.append("\r\n");
}
