// The two patch formats share their command line: create ORIGINAL EDITED OUT and
// apply IMAGE PATCH OUT, where a refused patch writes nothing.
#include "CommandLine.h"
#include "Commands.h"
#include "rom/BpsPatch.h"
#include "rom/IpsPatch.h"

#include <algorithm>
#include <string_view>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Everything that differs between the two formats: the command word, the extension shown for the
// patch to write, the help texts and the two functions; Create, Apply and RunPatch share the rest.
struct PatchFormat {
    const char* command;
    const char* extension;
    QString description;
    QString createDescription;
    QString applyDescription;
    // Takes the original and edited bytes and returns the patch's bytes.
    Bytes (*create)(const Bytes&, const Bytes&);
    // Takes the image, then the patch, and returns the patched bytes; an EditorError it throws is
    // extended in Apply with an order hint.
    Bytes (*apply)(const Bytes&, const Bytes&);
};

// Command word and extension are both "ips", so the create synopsis reads OUT.ips.
const PatchFormat kIps{
    "ips",
    "ips",
    QStringLiteral("Create or apply a patch in the IPS format.\n\n"
                   "  ips create ORIGINAL EDITED OUT.ips   the patch that turns ORIGINAL into "
                   "EDITED\n"
                   "  ips apply IMAGE PATCH OUT            IMAGE with PATCH applied, written to "
                   "OUT\n\n"
                   "Inputs over 16 MiB are refused, and so is a patch that would make a larger "
                   "image. A malformed patch is refused before anything is written."),
    QStringLiteral("Write the IPS patch that turns ORIGINAL into EDITED. Identical images give the "
                   "8-byte empty patch."),
    QStringLiteral("Write IMAGE with the IPS patch applied to OUT. IMAGE is not changed unless OUT "
                   "names it."),
    CreateIpsPatch,
    ApplyIpsPatch,
};

const PatchFormat kBps{
    "bps",
    "bps",
    QStringLiteral("Create or apply a patch in the BPS format, which names the image it was made "
                   "for by its size and CRC32.\n\n"
                   "  bps create ORIGINAL EDITED OUT.bps   the patch that turns ORIGINAL into "
                   "EDITED\n"
                   "  bps apply IMAGE PATCH OUT            IMAGE with PATCH applied, written to "
                   "OUT\n\n"
                   "Inputs over 16 MiB are refused. A patch made for another image, a damaged "
                   "patch and a result that does not match the patch's checksum are refused and "
                   "nothing is written."),
    QStringLiteral("Write the BPS patch that turns ORIGINAL into EDITED."),
    QStringLiteral("Write IMAGE with the BPS patch applied to OUT. IMAGE must be the image the "
                   "patch was made for (same size and CRC32); it is not changed unless OUT names "
                   "it."),
    CreateBpsPatch,
    ApplyBpsPatch,
};

// Joins command and action into the command line's name, e.g. "bps apply".
QString Action(const PatchFormat& format, const char* action) {
    return QString::fromLatin1(format.command) + QLatin1Char(' ') + QString::fromLatin1(action);
}

int Create(const PatchFormat& format, const QStringList& arguments) {
    CommandLine line(Action(format, "create"), format.createDescription);
    line.addPositional(QStringLiteral("ORIGINAL"), QStringLiteral("The unchanged image."));
    line.addPositional(QStringLiteral("EDITED"), QStringLiteral("The edited image."));
    line.addPositional(QStringLiteral("OUT.") + QString::fromLatin1(format.extension),
                       QStringLiteral("The patch to write."));
    if (!line.parse(arguments)) {
        return 0;
    }
    // ORIGINAL and EDITED are both read with ReadImageInput; Apply reads its patch with
    // ReadInputFile instead.
    const Bytes original = ReadImageInput(line.positional(0));
    const Bytes edited = ReadImageInput(line.positional(1));
    // The patch is built whole in memory before WriteOutputFile is reached, so a create that
    // throws leaves OUT untouched.
    WriteOutputFile(line.positional(2), format.create(original, edited));
    return 0;
}

bool StartsWith(const Bytes& bytes, std::string_view magic) {
    // A buffer shorter than the magic yields false rather than a read past its end.
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// Image and patch given the other way round fail as "not a patch", which alone does not say
// why; a first argument that begins as a patch does says it.
std::string OrderHint(const PatchFormat& format, const QString& imagePath, const Bytes& image) {
    // For "ips apply x.ips rom.nes out", x.ips starts with "PATCH", so the message gains "; x.ips,
    // given as IMAGE, begins as an IPS patch does: the order is ... ips apply IMAGE PATCH OUT"; an
    // image that starts with neither magic adds nothing.
    const char* kind = StartsWith(image, "PATCH")  ? "an IPS"
                       : StartsWith(image, "BPS1") ? "a BPS"
                                                   : nullptr;
    if (!kind) {
        return {};
    }
    return std::string("; ") + imagePath.toStdString() + ", given as IMAGE, begins as " + kind +
           " patch does: the order is " + kToolName + " " + format.command +
           " apply IMAGE PATCH OUT";
}

int Apply(const PatchFormat& format, const QStringList& arguments) {
    CommandLine line(Action(format, "apply"), format.applyDescription);
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The image to patch."));
    line.addPositional(QStringLiteral("PATCH"), QStringLiteral("The patch."));
    line.addPositional(QStringLiteral("OUT"), QStringLiteral("The patched image to write."));
    if (!line.parse(arguments)) {
        return 0;
    }
    const Bytes image = ReadImageInput(line.positional(0));
    const Bytes patch = ReadInputFile(line.positional(1));
    // Only the apply step runs inside OnFile with the patch's path; both inputs were read before
    // it.
    const Bytes patched = OnFile(line.positional(1), [&] {
        try {
            return format.apply(image, patch);
        } catch (const EditorError& error) {
            // Rethrows with the same message plus the hint; exceptions of other types pass through
            // unchanged.
            throw EditorError(error.what() + OrderHint(format, line.positional(0), image));
        }
    });
    // Reached only when apply returned, so a refused patch writes nothing to OUT.
    WriteOutputFile(line.positional(2), patched);
    return 0;
}

// Dispatches on the first argument and hands the rest, without it, to Create or Apply, which then
// parse their own positionals.
int RunPatch(const PatchFormat& format, const QStringList& arguments) {
    const QString action = arguments.value(0);
    const std::string command = format.command;
    if (action == QLatin1String("create")) {
        return Create(format, arguments.mid(1));
    }
    if (action == QLatin1String("apply")) {
        return Apply(format, arguments.mid(1));
    }
    // Help is answered here, before any CommandLine exists; it prints the format's full
    // description and the usual exit status.
    if (action == QLatin1String("--help") || action == QLatin1String("-h")) {
        PrintOut(std::string("Usage: ") + kToolName + " " + command + " create|apply ...\n\n" +
                 format.description.toStdString() + "\n\nExit status: " + kUsualExitStatus + "\n");
        return 0;
    }
    // No arguments leave action empty, which asks for an action; anything else unknown is quoted
    // back, e.g. unknown ips action "make"; use create or apply.
    throw UsageError(action.isEmpty() ? command + " needs an action: create or apply"
                                      : "unknown " + command + " action \"" + action.toStdString() +
                                            "\"; use create or apply");
}

} // namespace

int RunIps(const QStringList& arguments) {
    return RunPatch(kIps, arguments);
}

int RunBps(const QStringList& arguments) {
    return RunPatch(kBps, arguments);
}
