// The patch appliers and encoders on any bytes, as plain functions: libFuzzer drives them in the
// fuzz build, and the regression replay calls the very same functions in the normal build. Each
// returns 0, throws nothing and aborts when a promise of the codecs is broken.
#pragma once

#include <cstddef>
#include <cstdint>

// The input is a source image and a patch (see SplitInput in the source); applying must either
// refuse with EditorError or give an image no larger than the formats allow.
int FuzzIpsApply(const std::uint8_t* data, std::size_t size);
int FuzzBpsApply(const std::uint8_t* data, std::size_t size);
// The input is two images a and b; apply(create(a, b), a) must give b for both formats.
int FuzzPatchRoundTrip(const std::uint8_t* data, std::size_t size);
