// The hidden table of text cells that records the screen's tile codes: the screen loader and
// painting write row 0, Save screen reads it, and the map file exchanges the whole table. A map
// file may give the table other counts than 48 x 1; the table then takes them for the next
// export, but the 48 cells of row 0 always exist and keep their texts until something writes
// them, so a smaller table never makes Save screen write tiles that nobody chose.
#pragma once

#include <QString>
#include <QTableWidget>

class StringTable : public QTableWidget {
    Q_OBJECT

public:
    static constexpr int kStandardColumns = 48;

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
