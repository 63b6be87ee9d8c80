/*
 * Feeds fuzzer bytes to the settings reader, the folder reader and the image report, each through
 * a plain function that returns 0. A temporary folder that lives for the whole run is refilled for
 * each folder input. An accepted folder is then imported into the demo image, held in an in-memory
 * file. Any EditorError after the readers have accepted an input, or a write that does not read
 * back the same, aborts.
 */
#include "InputFuzzTargets.h"

#include "DemoImage.h"
#include "batch/Checklist.h"
#include "batch/GameFolder.h"
#include "batch/ImageReport.h"
#include "batch/ReportWords.h"
#include "batch/SettingsFile.h"
#include "rom/EditorError.h"
#include "rom/RomImage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A failed write aborts instead of going on with a folder that lacks a file.
void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::abort();
    }
}

// One folder for the whole run, its three files rewritten for each input.
const fs::path& FuzzFolder() {
    // The static lambda runs once per process; mkdtemp replaces the XXXXXX in place with a unique
    // name, which is why it gets name.data().
    static const fs::path folder = [] {
        std::string name = (fs::temp_directory_path() / "dunmora-fuzz-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) {
            std::abort();
        }
        // The screens subfolder must exist before the two screen files can be written into it.
        fs::create_directories(fs::path(name) / "screens");
        return fs::path(name);
    }();
    return folder;
}

// The demo image in memory, as a file the image access can open.
class MemoryImage {
public:
    // memfd_create gives an anonymous file that lives in memory; MFD_CLOEXEC closes it across
    // exec.
    MemoryImage() : fd_(::memfd_create("dunmora-fuzz-image", MFD_CLOEXEC)) {
        const std::vector<std::uint8_t> bytes = demo::MakeDemoImage();
        if (fd_ < 0 ||
            ::write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            std::abort();
        }
        // /proc/self/fd/N is a path to that in-memory file, so RomImage can open it like any file
        // on disk.
        image_.setPath("/proc/self/fd/" + std::to_string(fd_));
    }
    ~MemoryImage() { ::close(fd_); }
    MemoryImage(const MemoryImage&) = delete;
    MemoryImage& operator=(const MemoryImage&) = delete;

    RomImage& image() { return image_; }

private:
    int fd_;
    RomImage image_;
};

} // namespace

int FuzzSettingsFile(const std::uint8_t* data, std::size_t size) {
    FolderSettings settings;
    try {
        // An input the reader refuses ends the case. Once the reader accepts it, writing and
        // reading back must neither throw nor give different settings.
        settings = ReadSettingsFile(Text(data, size));
    } catch (const EditorError&) {
        return 0;
    }
    try {
        if (ReadSettingsFile(WriteSettingsFile(settings)) != settings) {
            std::abort();
        }
    } catch (const EditorError&) {
        std::abort();
    }
    return 0;
}

int FuzzFolderReader(const std::uint8_t* data, std::size_t size) {
    std::string_view input = Text(data, size);
    const fs::path& folder = FuzzFolder();
    // The parts are taken in this order, each removed first. An empty or missing part leaves that
    // file absent: "a\0\0b" writes settings.txt as "a", no 005.map, and 005.tpie as "b".
    for (const char* name : {"settings.txt", "screens/005.map", "screens/005.tpie"}) {
        const std::size_t end = std::min(input.find('\0'), input.size());
        fs::remove(folder / name);
        if (end > 0) {
            WriteFile(folder / name, input.substr(0, end));
        }
        input.remove_prefix(std::min(end + 1, input.size()));
    }
    GameFolderImport contents = ReadGameFolder(folder.string());
    const std::vector<std::uint8_t> demo = demo::MakeDemoImage();
    // The image checks join the folder's own problems, so the import runs only when both the
    // folder and the demo image pass.
    for (std::string& problem : ImageProblems(contents, demo, "demo.nes")) {
        contents.problems.push_back(std::move(problem));
    }
    if (!contents.problems.empty()) {
        return 0;
    }
    // A fresh demo image for each accepted input keeps one case's import out of the next.
    MemoryImage memory;
    try {
        RomSession session(memory.image());
        ApplyGameFolder(memory.image(), contents);
        // Closing inside the try makes a failure at close count as a stopped import too.
        session.close();
    } catch (const EditorError&) {
        // The checks passed, so the import must not stop part-way.
        std::abort();
    }
    return 0;
}

int FuzzImageReport(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> image(data, data + size);
    // The results are thrown away: the case checks only that building the report, its checklist
    // and its text gives no fault.
    const ImageReport report = BuildImageReport(image, std::nullopt);
    ChecklistOf(report);
    ReportText(report, std::nullopt);
    try {
        // An export from arbitrary bytes may be refused, but only with EditorError; any other
        // exception escapes the target.
        GameFolderOf(image);
    } catch (const EditorError&) {
    }
    return 0;
}
