// The BPS patch format carries an edit as the way to rebuild the edited image from the original,
// and names the original by its CRC32. A patch therefore cannot be applied to the wrong image
// unnoticed, and a block that moved inside the image costs a few bytes rather than a full copy.
//
// A patch is "BPS1", three numbers (source size, target size, metadata size), the metadata bytes,
// the actions that write the target from start to end, and a 12-byte footer: the CRC32 of the
// source, of the target and of the patch up to that last checksum, each little-endian.
// Numbers take 7 bits per byte, low bits first, the last byte marked by its top bit; every byte
// but the last also adds one to the following 7-bit digit, so each value has a single encoding.
// An action is a number whose low 2 bits pick the command and whose remaining bits are the length
// minus one:
//   0 SourceRead  the source bytes at the current output offset;
//   1 TargetRead  that many literal bytes, which follow in the patch;
//   2 SourceCopy  source bytes at a pointer moved by a signed number that follows;
//   3 TargetCopy  bytes already written, at a second such pointer, one at a time so that a copy
//                 overlapping its own output repeats a run.
// A signed number is its magnitude shifted left once, with the low bit set for negative values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Inputs are cartridge images; the bound keeps a hostile patch from claiming an enormous target.
inline constexpr std::size_t kMaxBpsImageSize = 16 * 1024 * 1024;

// A patch that turns source into target, small for small edits: unchanged bytes are read from the
// source in place, and moved blocks and runs of one value are copied. Writes no metadata.
// Throws EditorError for an input larger than kMaxBpsImageSize.
std::vector<std::uint8_t> CreateBpsPatch(const std::vector<std::uint8_t>& source,
                                         const std::vector<std::uint8_t>& target);

// The target the patch makes from source. The header, the patch's own checksum and the source's
// size and checksum are checked before any action runs; every action must stay within the source,
// the target and the patch, and the result must match the target checksum. Any failure throws
// EditorError and yields nothing.
std::vector<std::uint8_t> ApplyBpsPatch(const std::vector<std::uint8_t>& source,
                                        const std::vector<std::uint8_t>& patch);
