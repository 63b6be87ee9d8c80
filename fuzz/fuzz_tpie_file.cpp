// The TPIE reader on any bytes: besides the sanitizers, what it reads must come back unchanged
// through the writer.
#include "formats/TpieFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TpieLines lines = ReadTpieFile({reinterpret_cast<const char*>(data), size});
    if (ReadTpieFile(WriteTpieFile(lines)) != lines) {
        std::abort();
    }
    return 0;
}
