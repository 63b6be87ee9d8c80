// Runs the real dunmora-tool executable and collects what it says, so the tests see exactly
// what a script calling it sees.
#pragma once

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

QString Arg(const std::filesystem::path& path);
QString AssetsFolder();
