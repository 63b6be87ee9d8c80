// How long dunmora-tool takes for its two heaviest reads of the demo image: info of all 128
// screens and the world picture. Each is measured in process (report, painting, PNG encoding
// beside zlib alone on the same rows) and as the whole command, process start included, with
// the command's peak memory.
#include "DemoImage.h"
#include "ScreenPainter.h"
#include "batch/ImageFile.h"
#include "batch/ReportWords.h"

#include <QGuiApplication>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <zlib.h>

namespace {

const QString kAssets = QStringLiteral(DUNMORA_ASSETS_DIR);
constexpr std::size_t kWorldWidth = kScreenWidth * kWorldColumns;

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
    std::vector<std::uint32_t> band(kWorldWidth * kScreenHeight);
    for (auto _ : state) {
        ScreenSprites sprites(kAssets);
        const auto layers = WorldLayers(report, sprites);
        for (int row = 0; row < kWorldRows; ++row) {
            PaintLayers(layers, PixelRows<std::uint32_t>{band.data(), kWorldWidth,
                                                         row * kScreenHeight, kScreenHeight});
            benchmark::DoNotOptimize(band.data());
        }
    }
}
BENCHMARK(PaintWorld)->Unit(benchmark::kMillisecond);

// The world's PNG from the painted sprites: painting the rows, libpng and zlib.
void EncodeWorldPng(benchmark::State& state) {
    const ImageReport report = BuildImageReport(ReadImageFile(DemoImagePath()), std::nullopt);
    ScreenSprites sprites(kAssets);
    const auto layers = WorldLayers(report, sprites);
    std::size_t written = 0;
    for (auto _ : state) {
        written = 0;
        WriteLayersPng(layers, kWorldWidth, kWorldRows * kScreenHeight, 1, sprites,
                       [&written](const unsigned char*, std::size_t size) { written += size; });
    }
    state.counters["bytes"] = static_cast<double>(written);
}
BENCHMARK(EncodeWorldPng)->Unit(benchmark::kMillisecond);

// The floor of the PNG: the same rows (a filter byte and red, green, blue per pixel) through
// zlib alone, at the level the tool uses.
void EncodeWorldZlibFloor(benchmark::State& state) {
    const ImageReport report = BuildImageReport(ReadImageFile(DemoImagePath()), std::nullopt);
    ScreenSprites sprites(kAssets);
    const auto layers = WorldLayers(report, sprites);
    std::vector<std::uint32_t> pixels(kWorldWidth * kWorldRows * kScreenHeight);
    PaintLayers(layers, PixelRows<std::uint32_t>{pixels.data(), kWorldWidth, 0,
                                                 kWorldRows * kScreenHeight});
    std::vector<unsigned char> rows;
    for (std::size_t at = 0; at < pixels.size(); ++at) {
        if (at % kWorldWidth == 0) {
            rows.push_back(0);
        }
        rows.insert(rows.end(), {static_cast<unsigned char>(pixels[at] >> 16),
                                 static_cast<unsigned char>(pixels[at] >> 8),
                                 static_cast<unsigned char>(pixels[at])});
    }
    std::vector<unsigned char> out(compressBound(static_cast<uLong>(rows.size())));
    uLongf size = 0;
    for (auto _ : state) {
        size = static_cast<uLongf>(out.size());
        compress2(out.data(), &size, rows.data(), static_cast<uLong>(rows.size()), 3);
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(EncodeWorldZlibFloor)->Unit(benchmark::kMillisecond);

// Runs the real tool and reports its peak resident memory. GNU time starts it: a process started
// straight from this one would count this one's pages from before its exec into its peak.
void RunCommand(benchmark::State& state, const QStringList& arguments) {
    const auto peakFile = std::filesystem::temp_directory_path() / "dunmora-tool-bench.peak";
    QStringList command = {
        "-q", "-f", "%M", "-o", QString::fromStdString(peakFile.string()), DUNMORA_TOOL_PATH};
    command += arguments;
    long peakKilobytes = 0;
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral("/usr/bin/time"), command);
        process.waitForFinished(-1);
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            state.SkipWithError("dunmora-tool failed");
            break;
        }
        std::ifstream peak(peakFile);
        long kilobytes = 0;
        peak >> kilobytes;
        peakKilobytes = std::max(peakKilobytes, kilobytes);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
}

void InfoCommand(benchmark::State& state) {
    RunCommand(state, {"info", QString::fromStdString(DemoImagePath()), "--pictures", kAssets});
}
BENCHMARK(InfoCommand)->Unit(benchmark::kMillisecond);

// Scale 1 is the timed target; scale 8 (32768 x 12288 pixels) shows that memory stays flat.
void RenderWorldCommand(benchmark::State& state) {
    const QString out = QString::fromStdString(
        (std::filesystem::temp_directory_path() / "dunmora-tool-bench.png").string());
    RunCommand(state, {"render-world", QString::fromStdString(DemoImagePath()), out, "--pictures",
                       kAssets, "--scale", QString::number(state.range(0))});
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(out.toStdString()));
}
BENCHMARK(RenderWorldCommand)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
