/*
 * Splits the input at NUL bytes into arguments and checks that each one comes back unchanged from
 * ArgumentText through LocalPath. It then parses the arguments as a command with two positionals,
 * a value option and a flag. A refused parse or a UsageError ends the case quietly, and a screen
 * number outside the screens aborts.
 */
#include "CommandLineFuzzTarget.h"

#include "CommandLine.h"
#include "rom/RegionMap.h"

#include <cstdlib>
#include <string>
#include <string_view>

int FuzzCommandLine(const std::uint8_t* data, std::size_t size) {
    QStringList arguments;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        // find gives npos when no NUL is left, so the min makes the last argument run to the end
        // of the input.
        const std::size_t end = std::min(input.find('\0'), input.size());
        const std::string argument(input.substr(0, end));
        const QString text = ArgumentText(argument.c_str());
        // File names are bytes, so any byte sequence must survive the trip into QString and back
        // exactly.
        if (LocalPath(text) != argument) {
            std::abort();
        }
        arguments << text;
        // end + 1 skips the NUL; the min keeps a last argument that has no NUL after it from
        // stepping past the end.
        input.remove_prefix(std::min(end + 1, input.size()));
    }
    // --help would print the whole help for many inputs; what it parses is the same.
    arguments.removeAll(QStringLiteral("--help"));
    arguments.removeAll(QStringLiteral("-h"));
    arguments.removeAll(QStringLiteral("-help"));
    CommandLine line(QStringLiteral("fuzz"), QStringLiteral("Any arguments."));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("An image."));
    line.addPositional(QStringLiteral("N"), QStringLiteral("A screen."));
    line.addOption({QStringLiteral("screen"), QStringLiteral("A screen."), QStringLiteral("N")});
    line.addOption({QStringLiteral("json"), QStringLiteral("A flag.")});
    try {
        if (!line.parse(arguments)) {
            return 0;
        }
        // Positional 1 is N; a value that ScreenArgument returns instead of throwing must name a
        // screen in 1..kScreenCount.
        const std::int32_t screen = ScreenArgument(line.positional(1), QStringLiteral("N"));
        if (screen < 1 || screen > region::kScreenCount) {
            std::abort();
        }
        if (line.isSet(QStringLiteral("screen"))) {
            ScreenArgument(line.value(QStringLiteral("screen")), QStringLiteral("--screen"));
        }
    } catch (const UsageError&) {
    }
    return 0;
}
