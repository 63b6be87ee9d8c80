// The four enemies of the screen: each an id (kept in the document), a picture and two id
// buttons. Enemies have no names, and the four rows behave alike, so one layout table
// names the controls of every row and one handler serves each family of buttons.
#pragma once

#include "rom/ScreenRecord.h"

#include <QObject>
#include <array>
#include <cstdint>

struct PanelContext;
class PictureBox;
class QPushButton;
class ScreenEditor;
class WindowOrder;

class EnemySlots : public QObject {
    Q_OBJECT

public:
    static constexpr int kEnemyCount = ScreenRecord::kEnemyCount;

    // The markers belong to the placement grid; these slots only give them their pictures.
    // Enemy j (1..4) is at index j - 1 everywhere below.
    EnemySlots(PanelContext& context, const std::array<PictureBox*, kEnemyCount>& markers);

    void ShowStartupPictures();
    void SetLoadedId(int enemy, std::uint8_t enemyId);
    void ShowPictures();
    void ShowMarkerPicture(int enemy);
    PictureBox* picture(int enemy) const { return rows_[enemy].picture; }

    // Handlers of the "<<<" and ">>>" buttons that the layout table names for the row.
    void IdDownClick(int enemy);
    void IdUpClick(int enemy);
    // The row's picture and marker show the document's id.
    void ShowRowPictures(int enemy);

private:
    struct Row {
        PictureBox* picture = nullptr;
        PictureBox* marker = nullptr;
    };

    QString PicturePath(int enemy) const;

    ScreenEditor& editor_;
    std::array<Row, kEnemyCount> rows_;

public:
    void reportWindowOrder(WindowOrder& order) const;

private:
    std::array<QPushButton*, kEnemyCount> downButtons_{};
    std::array<QPushButton*, kEnemyCount> upButtons_{};
};
