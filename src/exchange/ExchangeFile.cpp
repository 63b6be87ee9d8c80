/*
 * Reads exchange files within a size limit and writes them whole through the shared file helpers.
 */
#include "exchange/ExchangeFile.h"

#include "rom/WholeFile.h"

std::string ReadExchangeFile(const std::string& path) {
    return ReadRegularFile(path, kMaxExchangeFileSize,
                           "The file is too large to be an exchange file");
}

void WriteExchangeFile(const std::string& path, std::string_view bytes) {
    WriteWholeFile(path, bytes);
}
