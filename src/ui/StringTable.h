// The hidden table of text cells that shows the document's map table: the 48 tile codes of row 0
// and, after a map import of other counts, those counts and the file's other cells. It holds
// nothing of its own: the document is what Save screen and the exports read.
#pragma once

#include "rom/ScreenRecord.h"

#include <QString>
#include <QTableWidget>

class StringTable : public QTableWidget {
    Q_OBJECT

public:
    static constexpr int kStandardColumns = ScreenRecord::kTileCount;

    explicit StringTable(QWidget* parent);

    int tableColumns() const { return columns_; }
    int tableRows() const { return rows_; }
    void setTableSize(int columns, int rows);

    // Empty for a cell that was never written.
    QString cellText(int column, int row) const;
    void setCellText(int column, int row, const QString& text);

private:
    int columns_ = kStandardColumns;
    int rows_ = 1;
};
