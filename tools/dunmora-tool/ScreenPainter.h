// The tool's pictures as PNGs: layers of sprites streamed to libpng one row of screens at a time.
#pragma once

#include "PngWriter.h"
#include "pictures/WorldPictures.h"

#include <vector>

// A picture of the given size made of the layers, written as a PNG enlarged scale times (whole
// pixels only, so that the tiles stay sharp): indexed when the sprites have at most 256 colours.
// Only one row of screens is painted at a time. Throws EditorError.
void WriteLayersPng(const std::vector<PlacedSprite>& layers, int width, int height, int scale,
                    ScreenSprites& sprites, const ByteSink& sink);
