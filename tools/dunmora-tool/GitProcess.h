// git run in a folder, for the commands that work with a hack kept in a git work tree.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// git's answer in the folder, without its line end; EditorError with git's own words otherwise
// ("not in a git work tree" for a folder outside one).
QString Git(const QString& folder, const QStringList& arguments);

// The files under folder (paths relative to it) whose contents differ from the last commit,
// staged or not; every tracked file when nothing is committed yet. Nothing when the folder is in
// no git work tree or git cannot be run: then there is nothing of git's to keep.
std::optional<QStringList> UncommittedFiles(const QString& folder);
