// The image report for other programs: the same facts as the text of info, as numbers and
// arrays rather than words.
#pragma once

#include "batch/ImageReport.h"

#include <QJsonObject>
#include <optional>

// "screen", "field", "value", "text" and whether it "trips" the editor or the game.
QJsonObject FindingJson(const Finding& finding);
QJsonObject ReportJson(const ImageReport& report, std::optional<std::int32_t> onlyScreen);
