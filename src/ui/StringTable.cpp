/*
 * Keeps the logical table size apart from the widget's own size, which never drops below
 * kStandardColumns columns and one row. Cell texts are read and written by column, then row.
 */
#include "ui/StringTable.h"

#include <QHeaderView>
#include <algorithm>

StringTable::StringTable(QWidget* parent) : QTableWidget(1, kStandardColumns, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void StringTable::setTableSize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    // For example, a size of 10 by 0 still shows kStandardColumns columns and one row, while
    // tableColumns and tableRows report 10 and 0.
    setColumnCount(std::max(columns, kStandardColumns));
    setRowCount(std::max(rows, 1));
}

QString StringTable::cellText(int column, int row) const {
    const QTableWidgetItem* entry = item(row, column);
    return entry == nullptr ? QString() : entry->text();
}

void StringTable::setCellText(int column, int row, const QString& text) {
    if (QTableWidgetItem* entry = item(row, column)) {
        entry->setText(text);
    } else {
        // A cell gets its item on its first write.
        setItem(row, column, new QTableWidgetItem(text));
    }
}
