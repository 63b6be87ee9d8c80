#include "ToolProcess.h"

#include <QProcess>

ToolResult RunTool(const QStringList& arguments) {
    return RunTool(arguments, QProcessEnvironment::systemEnvironment());
}

ToolResult RunTool(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(DUNMORA_TOOL_PATH), arguments);
    process.waitForFinished(-1);
    ToolResult result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

QString Arg(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

QString AssetsFolder() {
    return QStringLiteral(DUNMORA_ASSETS_DIR);
}
