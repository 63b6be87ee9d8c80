// The item id, the enemy ids and the item picker index live in the document, not in hidden
// fields; tests still ask for them by the names those fields had.
#pragma once

#include "document/ScreenDocument.h"
#include "rom/HexText.h"

#include <QString>
#include <optional>

inline std::optional<QString> DocumentValue(const ScreenDocument& document, const QString& name) {
    if (name == QLatin1String("itemnumber")) {
        return QString::fromStdString(IntToHexText(document.itemId()));
    }
    if (name == QLatin1String("Edit4")) {
        return QString::number(document.itemPickerIndex());
    }
    for (int enemy = 0; enemy < ScreenDocument::kEnemyCount; ++enemy) {
        if (name == QStringLiteral("ene%1").arg(enemy + 1)) {
            return QString::fromStdString(IntToHexText(document.enemyId(enemy)));
        }
    }
    return std::nullopt;
}
