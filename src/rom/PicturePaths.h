// Every picture the editor shows is found by a name built from a field's text, relative to the
// start directory. The texts go in unchanged, whatever put them into the field, so that a name
// that names no picture is reported with exactly the path that was tried.
#pragma once

#include <cstdint>
#include <string>

// "graph/" + the text + ".bmp".
std::string TilePicturePathForText(const std::string& codeText);
// The picture of a tile code: its hex text, without leading zeros, names the file.
std::string TilePicturePath(std::int32_t code);
// "items/" + the text + ".bmp".
std::string ItemPicturePath(const std::string& idText);
// "enemyes/" + the text + ".bmp".
std::string EnemyPicturePath(const std::string& idText);
// "info/info" + the banner's counter + ".bmp".
std::string BannerPicturePath(int counter);
