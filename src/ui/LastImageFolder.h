// The folder of the image opened last, kept between runs in the user's settings, so that Open
// ROM's dialog starts where the user's hack lies rather than among the picture folders.
#pragma once

#include <QString>
#include <string>

namespace LastImageFolder {

// The folder remembered, when there is one and it still exists; empty otherwise.
QString Load();
// Kept as the path's bytes, so that a name in no encoding comes back unchanged.
void Remember(const std::string& imagePath);

} // namespace LastImageFolder
