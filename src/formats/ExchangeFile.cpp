/*
 * Reads and writes exchange files through the image's whole-file routines, every reader using the
 * same size limit and too-large message.
 */
#include "formats/ExchangeFile.h"

#include "rom/WholeFile.h"

#include <unistd.h>

namespace {

constexpr const char* kTooLarge = "The file is too large to be an exchange file";

} // namespace

std::string ReadExchangeFile(const std::string& path) {
    return ReadRegularFile(path, kMaxExchangeFileSize, kTooLarge);
}

std::string ReadExchangeFileIn(int folderFd, const std::string& name) {
    return ReadRegularFileIn(folderFd, name, kMaxExchangeFileSize, kTooLarge);
}

std::string ReadExchangeStream(const std::string& path) {
    return ReadWholeFile(path, kMaxExchangeFileSize, kTooLarge);
}

std::string ReadExchangeStandardInput() {
    return ReadWholeDescriptor(STDIN_FILENO, kMaxExchangeFileSize, kTooLarge);
}

void WriteExchangeFile(const std::string& path, std::string_view bytes) {
    // PipeReader::Required is what refuses a FIFO no program reads instead of waiting for one.
    WriteWholeFile(path, bytes, OutputFile::PipeReader::Required);
}
