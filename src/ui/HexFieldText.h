// Tile codes and object ids live in the window as upper-case hexadecimal text without leading
// zeros, exactly as the image's hex conversion writes them.
#pragma once

#include "rom/HexText.h"

#include <QString>
#include <cstdint>

inline QString HexText(std::int32_t value) {
    return QString::fromStdString(IntToHexText(value));
}
