/*
 * Starts the tool executable built for the tests as a child process, feeds it standard input,
 * waits with no time limit, and packs its exit code and both output streams into a ToolResult. The
 * public helpers differ only in the environment, output file and input they hand to the one shared
 * runner.
 */
#include "ToolProcess.h"

#include <QProcess>

namespace {

ToolResult Run(const QStringList& arguments, const QProcessEnvironment& environment,
               const QString& outputFile, const QByteArray& input) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!outputFile.isEmpty()) {
        process.setStandardOutputFile(outputFile);
    }
    process.start(QStringLiteral(DUNMORA_TOOL_PATH), arguments);
    process.write(input);
    // Closing the write channel gives the tool end of input, so a command that reads standard
    // input does not wait forever.
    process.closeWriteChannel();
    process.waitForFinished(-1);
    ToolResult result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

} // namespace

ToolResult RunTool(const QStringList& arguments) {
    return RunTool(arguments, QProcessEnvironment::systemEnvironment());
}

ToolResult RunTool(const QStringList& arguments, const QProcessEnvironment& environment) {
    return Run(arguments, environment, {}, {});
}

ToolResult RunToolRedirected(const QStringList& arguments, const QString& outputFile,
                             const QByteArray& input) {
    return Run(arguments, QProcessEnvironment::systemEnvironment(), outputFile, input);
}

QString Arg(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

QString AssetsFolder() {
    return QStringLiteral(DUNMORA_ASSETS_DIR);
}
