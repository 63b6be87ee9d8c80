#include "rom/PicturePaths.h"

std::string TilePicturePathForText(const std::string& codeText) {
    return "graph/" + codeText + ".bmp";
}

std::string ItemPicturePath(const std::string& idText) {
    return "items/" + idText + ".bmp";
}

std::string EnemyPicturePath(const std::string& idText) {
    return "enemyes/" + idText + ".bmp";
}
