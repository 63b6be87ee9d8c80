// Everything that differs between two images, said once: the fields in the words of info, then
// every differing byte that no field line accounts for (the header, code, the bytes after the
// ending text), so a difference is never silent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// DiffReports' lines, then "bytes F..L: ..." for each run of differing bytes outside the fields
// whose lines were printed, and the bytes only one image has. Empty exactly when the images are
// byte for byte the same.
std::vector<std::string> DiffImages(const std::vector<std::uint8_t>& a,
                                    const std::vector<std::uint8_t>& b);
