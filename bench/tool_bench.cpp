// How long dunmora-tool takes for its two heaviest reads of the demo image: info of all 128
// screens and the world picture. Each is measured in process (report, painting, PNG encoding
// beside zlib alone on the same rows) and as the whole command, process start included, with
// the command's peak memory. Then its two heaviest writes, in process beside their floors:
// import-all of the demo's folder into an image whose every screen differs (the folder read and
// checked, the image read, the journal, one write a changed run), and export-all into a fresh
// folder.
#include "DemoImage.h"
#include "MedianReporter.h"
#include "ScreenPainter.h"
#include "batch/GameFolder.h"
#include "batch/ImageFile.h"
#include "batch/ReportWords.h"
#include "journal/JournalEntry.h"
#include "journal/JournaledWrite.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"

#include <QGuiApplication>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>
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

namespace fs = std::filesystem;

// The demo's folder, and an image that differs from the demo in every screen's tiles but the end
// screen's (whose record holds the routine), all in a folder of the run's own.
struct FolderFixture {
    FolderFixture() {
        fs::remove_all(root);
        fs::create_directories(root);
        const std::vector<std::uint8_t> demo = demo::MakeDemoImage();
        WriteGameFolder(folder.string(), GameFolderOf(demo));
        differing = demo;
        for (std::int32_t screen = 1; screen <= region::kScreenCount; ++screen) {
            if (screen == demo::kEndScreen) {
                continue;
            }
            for (std::int32_t cell = 0; cell < 48; ++cell) {
                differing[static_cast<std::size_t>(region::ScreenRecordOffset(screen) + cell)] ^= 1;
            }
        }
        runs = ChangedRuns(std::string(differing.begin(), differing.end()),
                           std::string(demo.begin(), demo.end()));
        JournalEntry entry;
        entry.id = 1;
        entry.label = {"dunmora-tool", "import-all of hack"};
        entry.runs = runs;
        journalEntry = SealedEntryText(entry);
    }
    void resetImage() const {
        std::ofstream out(image, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(differing.data()),
                  static_cast<std::streamsize>(differing.size()));
    }

    fs::path root = fs::temp_directory_path() / "dunmora-tool-bench-folders";
    fs::path folder = root / "hack";
    fs::path image = root / "target.nes";
    std::vector<std::uint8_t> differing;
    std::vector<ChangedRun> runs;
    std::string journalEntry;
};

const FolderFixture& Fixture() {
    static const FolderFixture fixture;
    return fixture;
}

void ToolImportAll(benchmark::State& state) {
    const FolderFixture& fixture = Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.resetImage();
        state.ResumeTiming();
        // As the command: any write left interrupted is finished before the image is read, and
        // again before it is edited.
        GameFolderImport folder = ReadGameFolder(fixture.folder.string());
        FinishInterruptedWrite(fixture.image.string());
        const std::vector<std::uint8_t> image = ReadRegularImageFile(fixture.image.string());
        if (!ImageProblems(folder, image, "target.nes").empty() || !folder.problems.empty()) {
            state.SkipWithError("the folder has problems");
            break;
        }
        FinishInterruptedWrite(fixture.image.string());
        EditImageFile(fixture.image.string(), {"dunmora-tool", "import-all of hack"},
                      [&](RomImage& rom) { ApplyGameFolder(rom, folder); });
    }
}
BENCHMARK(ToolImportAll)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Each of the folder's files read once (no import can do without them), the image read once, the
// journal entry written and flushed, one write a changed run, the image flushed.
void FloorImportAll(benchmark::State& state) {
    const FolderFixture& fixture = Fixture();
    const fs::path journal = fixture.root / "floor.journal";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fixture.folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        fixture.resetImage();
        state.ResumeTiming();
        for (const fs::path& file : files) {
            benchmark::DoNotOptimize(ReadImageFile(file.string()));
        }
        const std::vector<std::uint8_t> image = ReadRegularImageFile(fixture.image.string());
        benchmark::DoNotOptimize(image.data());
        const int log = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        benchmark::DoNotOptimize(
            ::write(log, fixture.journalEntry.data(), fixture.journalEntry.size()));
        ::fsync(log);
        ::close(log);
        const int fd = ::open(fixture.image.c_str(), O_WRONLY | O_CLOEXEC);
        for (const ChangedRun& run : fixture.runs) {
            benchmark::DoNotOptimize(
                ::pwrite(fd, run.after.data(), run.after.size(), static_cast<off_t>(run.offset)));
        }
        ::fsync(fd);
        ::close(fd);
    }
}
BENCHMARK(FloorImportAll)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void ToolExportAll(benchmark::State& state) {
    const FolderFixture& fixture = Fixture();
    const fs::path fresh = fixture.root / "fresh";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(fresh);
        state.ResumeTiming();
        WriteGameFolder(fresh.string(), GameFolderOf(ReadImageFile(fixture.image.string())));
    }
}
BENCHMARK(ToolExportAll)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same files written and flushed directly, one by one.
void FloorExportAll(benchmark::State& state) {
    const FolderFixture& fixture = Fixture();
    const fs::path fresh = fixture.root / "fresh-floor";
    const GameFolderExport contents = GameFolderOf(fixture.differing);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(fresh);
        state.ResumeTiming();
        fs::create_directories(fresh / "screens");
        for (const FolderFile& file : contents.files) {
            const int fd =
                ::open((fresh / file.name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            benchmark::DoNotOptimize(::write(fd, file.bytes.data(), file.bytes.size()));
            ::fsync(fd);
            ::close(fd);
        }
    }
    state.counters["files"] = static_cast<double>(contents.files.size());
}
BENCHMARK(FloorExportAll)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The medians beside their floors and targets, after the run.
class TableReporter : public MedianReporter {
public:
    void printTable() const {
        std::printf("\n%-12s %10s %10s %7s  %s\n", "operation", "tool ms", "floor ms", "ratio",
                    "target");
        for (const char* operation : {"ImportAll", "ExportAll"}) {
            const auto tool = medians_.find(std::string("Tool") + operation);
            const auto floor = medians_.find(std::string("Floor") + operation);
            if (tool == medians_.end() || floor == medians_.end()) {
                continue;
            }
            const double ratio = tool->second / floor->second;
            std::printf("%-12s %10.2f %10.2f %7.2f  <= 1.5x floor  %s\n", operation, tool->second,
                        floor->second, ratio, ratio <= 1.5 ? "met" : "MISSED");
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The journal on the same disk as the images, never in the user's state.
    const fs::path journals = fs::temp_directory_path() / "dunmora-tool-bench-journals";
    fs::create_directories(journals);
    qputenv("DUNMORA_JOURNAL_DIR", QByteArray::fromStdString(journals.string()));
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printTable();
    benchmark::Shutdown();
    return 0;
}
