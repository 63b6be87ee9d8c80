// The commands of the tool. Each takes the arguments after its name, returns the exit status
// of a run that succeeded (or showed its help), and throws UsageError or EditorError otherwise.
#pragma once

#include <QStringList>

int RunInfo(const QStringList& arguments);
int RunDiff(const QStringList& arguments);
int RunExportMap(const QStringList& arguments);
int RunImportMap(const QStringList& arguments);
int RunExportTpie(const QStringList& arguments);
int RunImportTpie(const QStringList& arguments);
int RunExportAll(const QStringList& arguments);
int RunImportAll(const QStringList& arguments);
int RunSetStart(const QStringList& arguments);
int RunSetEnd(const QStringList& arguments);
int RunSetEnding(const QStringList& arguments);
int RunRender(const QStringList& arguments);
int RunRenderWorld(const QStringList& arguments);
int RunIps(const QStringList& arguments);
int RunBps(const QStringList& arguments);
int RunValidate(const QStringList& arguments);
int RunPlay(const QStringList& arguments);
int RunMergeFile(const QStringList& arguments);
int RunShowFile(const QStringList& arguments);
int RunGitSetup(const QStringList& arguments);
int RunHistory(const QStringList& arguments);
int RunFind(const QStringList& arguments);
int RunRestore(const QStringList& arguments);
