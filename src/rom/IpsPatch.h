// The IPS patch format lets an edited image travel as the bytes that changed, so a level can be
// shared without sharing the cartridge itself, and applied by any patcher that knows the format.
// A patch is "PATCH", records of a 3-byte big-endian offset and a 2-byte big-endian size followed
// by that many bytes (size 0: a 2-byte run length and the byte to repeat), then "EOF", optionally
// followed by the 3-byte size to truncate the result to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Three offset bytes reach no further than this.
inline constexpr std::size_t kMaxIpsInputSize = 16 * 1024 * 1024;

// The records that turn original into edited; identical inputs give the 8-byte empty patch.
// Throws EditorError for an input larger than kMaxIpsInputSize.
std::vector<std::uint8_t> CreateIpsPatch(const std::vector<std::uint8_t>& original,
                                         const std::vector<std::uint8_t>& edited);

// The image with every record applied. The whole patch is checked first, so a malformed one
// (no header, a record that runs past the end or writes past kMaxIpsInputSize, bytes after "EOF"
// other than the truncation size) throws EditorError and yields nothing.
std::vector<std::uint8_t> ApplyIpsPatch(const std::vector<std::uint8_t>& image,
                                        const std::vector<std::uint8_t>& patch);
