/*
 * Implements the ips command, which creates or applies IPS patches. RunIps takes the first
 * argument as the action and passes the rest on to Create or Apply. Each of these builds its own
 * CommandLine, named "ips create" or "ips apply", for its help and messages. --help is handled
 * only at the action level, before any action runs.
 */
#include "CommandLine.h"
#include "Commands.h"
#include "rom/IpsPatch.h"

namespace {

// Printed only by "ips --help" or "ips -h". Each action prints its own help through its
// CommandLine.
const QString kIpsDescription = QStringLiteral(
    "Create or apply a patch in the IPS format.\n\n"
    "  ips create ORIGINAL EDITED OUT.ips   the patch that turns ORIGINAL into EDITED\n"
    "  ips apply IMAGE PATCH OUT            IMAGE with PATCH applied, written to OUT\n\n"
    "Inputs over 16 MiB are refused. A malformed patch is refused before anything is written.");

int Create(const QStringList& arguments) {
    CommandLine line(QStringLiteral("ips create"),
                     QStringLiteral("Write the IPS patch that turns ORIGINAL into EDITED. "
                                    "Identical images give the 8-byte empty patch."));
    line.addPositional(QStringLiteral("ORIGINAL"), QStringLiteral("The unchanged image."));
    line.addPositional(QStringLiteral("EDITED"), QStringLiteral("The edited image."));
    line.addPositional(QStringLiteral("OUT.ips"), QStringLiteral("The patch to write."));
    if (!line.parse(arguments)) {
        return 0;
    }
    // Both files are read whole before the patch is built; the 16 MiB limit in the help is applied
    // by code outside this file.
    const auto original = ReadInputFile(line.positional(0));
    const auto edited = ReadInputFile(line.positional(1));
    WriteOutputFile(line.positional(2), CreateIpsPatch(original, edited));
    return 0;
}

int Apply(const QStringList& arguments) {
    CommandLine line(QStringLiteral("ips apply"),
                     QStringLiteral("Write IMAGE with the IPS patch applied to OUT. IMAGE is not "
                                    "changed unless OUT names it."));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The image to patch."));
    line.addPositional(QStringLiteral("PATCH"), QStringLiteral("The IPS patch."));
    line.addPositional(QStringLiteral("OUT"), QStringLiteral("The patched image to write."));
    if (!line.parse(arguments)) {
        return 0;
    }
    // Both inputs are read in full before OUT is written, so OUT may name IMAGE and simply replace
    // it.
    const auto image = ReadInputFile(line.positional(0));
    const auto patch = ReadInputFile(line.positional(1));
    // ApplyIpsPatch runs before WriteOutputFile, so a patch it refuses leaves OUT unwritten.
    const auto patched = OnFile(line.positional(1), [&] { return ApplyIpsPatch(image, patch); });
    WriteOutputFile(line.positional(2), patched);
    return 0;
}

} // namespace

int RunIps(const QStringList& arguments) {
    // value(0) gives an empty string when no arguments follow, which leads to the "needs an
    // action" message below.
    const QString action = arguments.value(0);
    if (action == QLatin1String("create")) {
        // mid(1) drops the action word, so positional(0) in Create and Apply is the first file.
        return Create(arguments.mid(1));
    }
    if (action == QLatin1String("apply")) {
        return Apply(arguments.mid(1));
    }
    if (action == QLatin1String("--help") || action == QLatin1String("-h")) {
        PrintOut(std::string("Usage: ") + kToolName + " ips create|apply ...\n\n" +
                 kIpsDescription.toStdString() + "\n");
        return 0;
    }
    throw UsageError(action.isEmpty() ? "ips needs an action: create or apply"
                                      : "unknown ips action \"" + action.toStdString() +
                                            "\"; use create or apply");
}
