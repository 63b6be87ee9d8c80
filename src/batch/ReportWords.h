// The words in which the tool tells what an image holds: one list of named fields for the image
// as a whole and one per screen, so that info prints them and diff compares them and the two
// always speak alike.
#pragma once

#include "batch/ImageReport.h"

#include <optional>
#include <string>
#include <vector>

struct ReportField {
    std::string name;
    std::string value;
};

std::vector<ReportField> GameWideFields(const ImageReport& report);
// The 48 cells come first, as "cell 1" .. "cell 48".
std::vector<ReportField> ScreenFields(const ScreenReport& screen);

// "<name>: <value>" for every field, the tiles as an 8 x 6 grid, then the findings; with a
// screen number only that screen and the findings about it or the whole image.
std::string ReportText(const ImageReport& report, std::optional<std::int32_t> onlyScreen);

// One line per field that differs: "<where>: <name>: <value in a> -> <value in b>", the image as
// a whole first, then the screens in order. Empty when the images hold the same.
std::vector<std::string> DiffReports(const ImageReport& a, const ImageReport& b);

// The item's name, the preset's name and the like need the same words in every output.
std::string ItemText(std::uint8_t itemId);
std::string PositionText(std::uint8_t position);
std::string PresetText(std::uint8_t palette1, std::uint8_t palette2);
std::string QuotedGameText(const std::vector<std::uint8_t>& codes);
