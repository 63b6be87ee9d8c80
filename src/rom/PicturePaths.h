// Every picture the editor shows is found by a name built from a field's text, relative to the
// start directory. The texts go in unchanged, whatever put them into the field, so that a name
// that names no picture is reported with exactly the path that was tried.
#pragma once

#include <string>

// "graph/" + the text + ".bmp".
std::string TilePicturePathForText(const std::string& codeText);
// "items/" + the text + ".bmp".
std::string ItemPicturePath(const std::string& idText);
// "enemyes/" + the text + ".bmp".
std::string EnemyPicturePath(const std::string& idText);
