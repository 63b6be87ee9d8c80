/*
 * Records and restores the start directory, and encodes dialog paths for the file system.
 */
#include "ui/PanelContext.h"

#include <QDir>
#include <QFile>

void StartFolder::Remember() {
    path_ = QDir::currentPath();
}

void StartFolder::Enter() const {
    QDir::setCurrent(path_);
}

std::string PathForFiles(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
