// Runs the real dunmora-tool executable and collects what it says, so the tests see exactly
// what a script calling it sees.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <string>

struct ToolResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

ToolResult RunTool(const QStringList& arguments);
ToolResult RunTool(const QStringList& arguments, const QProcessEnvironment& environment);
// With its standard output sent to a file or device (none: collected), and given standard input.
ToolResult RunToolRedirected(const QStringList& arguments, const QString& outputFile,
                             const QByteArray& input = {});

QString Arg(const std::filesystem::path& path);
QString AssetsFolder();
