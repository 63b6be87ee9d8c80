// How long dunmora-tool takes for its two heaviest reads of the demo image: info of all 128
// screens and the world picture. Each is measured in process (report, painting, PNG encoding)
// and as the whole command, process start included.
#include "DemoImage.h"
#include "ScreenPainter.h"
#include "batch/ImageFile.h"
#include "batch/ReportWords.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

const QString kAssets = QStringLiteral(DUNMORA_ASSETS_DIR);

std::string DemoImagePath() {
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "dunmora-tool-bench.nes";
        demo::WriteDemoImage(file.string());
        return file.string();
    }();
    return path;
}

void InfoReportOfAllScreens(benchmark::State& state) {
    for (auto _ : state) {
        const ImageReport report =
            BuildImageReport(ReadImageFile(DemoImagePath()), kAssets.toStdString());
        benchmark::DoNotOptimize(ReportText(report, std::nullopt));
    }
}
BENCHMARK(InfoReportOfAllScreens)->Unit(benchmark::kMillisecond);

void PaintWorld(benchmark::State& state) {
    const ImageReport report = BuildImageReport(ReadImageFile(DemoImagePath()), std::nullopt);
    for (auto _ : state) {
        PictureCache pictures(kAssets);
        benchmark::DoNotOptimize(RenderWorld(report, pictures));
    }
}
BENCHMARK(PaintWorld)->Unit(benchmark::kMillisecond);

void EncodeWorldPng(benchmark::State& state) {
    const ImageReport report = BuildImageReport(ReadImageFile(DemoImagePath()), std::nullopt);
    PictureCache pictures(kAssets);
    const QImage world = RenderWorld(report, pictures);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.setQuality(80);
        benchmark::DoNotOptimize(writer.write(world));
    }
}
BENCHMARK(EncodeWorldPng)->Unit(benchmark::kMillisecond);

void RunCommand(benchmark::State& state, const QStringList& arguments) {
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral(DUNMORA_TOOL_PATH), arguments);
        process.waitForFinished(-1);
        if (process.exitCode() != 0) {
            state.SkipWithError("dunmora-tool failed");
        }
    }
}

void InfoCommand(benchmark::State& state) {
    RunCommand(state, {"info", QString::fromStdString(DemoImagePath()), "--pictures", kAssets});
}
BENCHMARK(InfoCommand)->Unit(benchmark::kMillisecond);

void RenderWorldCommand(benchmark::State& state) {
    const QString out = QString::fromStdString(
        (std::filesystem::temp_directory_path() / "dunmora-tool-bench.png").string());
    RunCommand(state, {"render-world", QString::fromStdString(DemoImagePath()), out, "--pictures",
                       kAssets});
}
BENCHMARK(RenderWorldCommand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
