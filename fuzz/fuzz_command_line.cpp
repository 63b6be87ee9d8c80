#include "CommandLineFuzzTarget.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The parser's texts come from the application, which one instance serves for the run.
    static int argc = 1;
    static char name[] = "fuzz_command_line";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return FuzzCommandLine(data, size);
}
