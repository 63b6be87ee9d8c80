// Replays every input that once made a fuzzer fail, through the same entry functions, so
// a fault fixed in the core stays fixed in the normal build. Argument: the regressions folder,
// with one subfolder per fuzzer named as the fuzzer.
#include "InputFuzzTargets.h"
#include "PatchFuzzTargets.h"
#ifdef DUNMORA_REPLAY_COMMAND_LINE
#include "CommandLineFuzzTarget.h"

#include <QCoreApplication>
#endif

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " REGRESSIONS-FOLDER\n";
        return 2;
    }
    const std::map<std::string, int (*)(const std::uint8_t*, std::size_t)> targets = {
        {"fuzz_ips_apply", FuzzIpsApply},
        {"fuzz_bps_apply", FuzzBpsApply},
        {"fuzz_patch_round_trip", FuzzPatchRoundTrip},
        {"fuzz_settings_file", FuzzSettingsFile},
        {"fuzz_folder_reader", FuzzFolderReader},
        {"fuzz_image_report", FuzzImageReport},
#ifdef DUNMORA_REPLAY_COMMAND_LINE
        {"fuzz_command_line", FuzzCommandLine},
#endif
    };
#ifdef DUNMORA_REPLAY_COMMAND_LINE
    QCoreApplication application(argc, argv);
#endif
    int replayed = 0;
    for (const auto& folder : std::filesystem::directory_iterator(argv[1])) {
        if (!folder.is_directory()) {
            continue;
        }
        const auto target = targets.find(folder.path().filename().string());
        if (target == targets.end()) {
            std::cerr << folder.path() << " names no fuzzer of this program\n";
            return 1;
        }
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            std::ifstream stream(file.path(), std::ios::binary);
            const std::vector<std::uint8_t> input((std::istreambuf_iterator<char>(stream)),
                                                  std::istreambuf_iterator<char>());
            std::cout << "replaying " << file.path() << std::endl;
            target->second(input.data(), input.size());
            ++replayed;
        }
    }
    std::cout << replayed << " inputs replayed without a fault\n";
    return 0;
}
