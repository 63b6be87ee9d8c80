// The map and TPIE files of one screen record without a window: the texts the editor's export
// buttons write after loading the record, and the record its import buttons save. Unlike the
// buttons, an import here converts every field before it returns, so a caller can refuse a bad
// file before the first byte of the image changes.
#pragma once

#include "formats/TpieFile.h"
#include "rom/ScreenRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// "48", "1", then the 48 tile codes as hex text, each line ended by CR LF.
std::string ExportScreenMap(const ScreenRecord& record);
// The cells the file holds in row 0 replace the record's tiles; cells beyond the file's last
// column keep theirs, as the editor's table keeps the codes it showed. Throws EditorError for a
// bad count, a table larger than the map format allows, or a cell that names no tile code (the
// editor finds no picture for it and refuses the import), naming its line and the range.
ScreenRecord ImportScreenMap(const ScreenRecord& current, std::string_view fileBytes);

// What ImportScreenMap read: the record, the table's column count (at least 1) and where the
// table's lines end in the file (the offset of the first line after the last cell), for a caller
// that refuses what follows them.
struct ImportedMap {
    ScreenRecord record;
    std::int32_t columns = 0;
    std::size_t fieldsEnd = 0;
};
ImportedMap ImportScreenMapFields(const ScreenRecord& current, std::string_view fileBytes);

// The 13 field texts as a load shows them: a position byte of 255 shows as 0.
TpieLines ScreenTpieLines(const ScreenRecord& record);
std::string ExportScreenTpie(const ScreenRecord& record);
// As ExportScreenTpie, but every position as it lies in the record (255 stays 255), so that an
// import of the file gives back every byte: for a folder that describes a whole image.
std::string ExportStoredScreenTpie(const ScreenRecord& record);
// The record Save screen writes from the file's texts: the message padded to 16 characters,
// positions and palette bytes as decimal numbers, ids as hex text (an empty item id is 0).
// Unlike the window, which keeps the low 8 bits, throws EditorError naming the line, the text
// and the range for any position or palette that is not decimal 0..255 and any id that is not
// hex 0..FF, so a script's mistake is never stored as another byte.
ScreenRecord ImportScreenTpie(const ScreenRecord& current, std::string_view fileBytes);
// As above, from the file's lines already read.
ScreenRecord ImportScreenTpie(const ScreenRecord& current, const TpieLines& lines);
