/*
 * Builds picture paths relative to the start directory by joining a fixed folder and prefix, the
 * given text, and ".bmp"; only TilePicturePath converts a number, through its hex text.
 */
#include "rom/PicturePaths.h"

#include "rom/HexText.h"

std::string TilePicturePathForText(const std::string& codeText) {
    return "graph/" + codeText + ".bmp";
}

std::string TilePicturePath(std::int32_t code) {
    return TilePicturePathForText(IntToHexText(code));
}

std::string ItemPicturePath(const std::string& idText) {
    return "items/" + idText + ".bmp";
}

std::string EnemyPicturePath(const std::string& idText) {
    return "enemyes/" + idText + ".bmp";
}

std::string BannerPicturePath(int counter) {
    return "info/info" + std::to_string(counter) + ".bmp";
}
