/*
 * Turns a tile code into its hex text, then into a picture path.
 */
#include "editor/TilePicture.h"

#include "rom/HexText.h"
#include "rom/PicturePaths.h"

std::string TilePicturePath(std::int32_t code) {
    return TilePicturePathForText(IntToHexText(code));
}
