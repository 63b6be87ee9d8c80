// The readers of what a user hands the tool and the editor (the settings file, the exported
// folder, an image, the command line), as plain functions: libFuzzer drives them in the fuzz
// build, and the regression replay calls the very same functions in the normal build. Each
// returns 0, throws nothing and aborts when a promise of the reader is broken.
#pragma once

#include <cstddef>
#include <cstdint>

// Any settings.txt: refused with EditorError, or read into settings that write out as a file
// that reads back as the same settings.
int FuzzSettingsFile(const std::uint8_t* data, std::size_t size);
// The input is settings.txt, screens/005.map and screens/005.tpie, split at NUL bytes: a folder
// the reader accepts must go into the demo image without a failure, as import-all promises
// after its checks.
int FuzzFolderReader(const std::uint8_t* data, std::size_t size);
// Any image: the report, its findings and its text are made without a fault; an export is made
// or refused with EditorError.
int FuzzImageReport(const std::uint8_t* data, std::size_t size);
