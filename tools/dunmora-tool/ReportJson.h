// The image report for other programs: the same facts as the text of info, as numbers and
// arrays rather than words.
#pragma once

#include "batch/ImageReport.h"

#include <QJsonObject>
#include <optional>

QJsonObject ReportJson(const ImageReport& report, std::optional<std::int32_t> onlyScreen);
