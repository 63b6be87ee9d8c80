/*
 * The validate command: builds the image report with the chosen picture folder, splits it with
 * ChecklistOf into findings and notes, and prints them as JSON or as a text checklist. Only
 * findings decide the exit status, 0 for none and 1 otherwise; notes change the wording and the
 * picturesChecked flag but never the status.
 */
#include "CommandLine.h"
#include "Commands.h"
#include "ReportJson.h"
#include "batch/Checklist.h"
#include "batch/ImageReport.h"
#include "rom/RegionMap.h"
#include "rules/ItemIdRule.h"
#include "rules/PlaceRule.h"

#include <QJsonArray>
#include <QJsonDocument>

int RunValidate(const QStringList& arguments) {
    // The limits in the help are filled in from the rule and region constants rather than written
    // out.
    CommandLine line(
        QStringLiteral("validate"),
        QStringLiteral("List, as a checklist, everything in the image that would make the editor "
                       "or the game trip: tile, item and enemy codes whose picture is missing or "
                       "not a whole bitmap, item ids above %1, "
                       "positions %2..%3, text bytes outside the game character table, an end "
                       "screen whose calls and routine disagree or that lies outside the %4 "
                       "records, a start byte that names no screen, an image shorter than %5 "
                       "bytes. The routine over the end screen's record and position %6 (unset) "
                       "are as they should be.")
            .arg(kLastSavableItemId)
            .arg(kLastPlace + 1)
            .arg(kUnsetPosition - 1)
            .arg(region::kScreenCount)
            .arg(region::kMinimumImageSize)
            .arg(kUnsetPosition));
    line.setExitStatus(QStringLiteral("0 nothing found, 1 findings (or an image that cannot be "
                                      "read), 2 a usage error (also a --pictures folder that is "
                                      "not there). A picture folder that is missing leaves its "
                                      "pictures unchecked and is said, but does not fail."));
    line.addPositional(QStringLiteral("IMAGE"), QStringLiteral("The cartridge image."));
    line.addOption({QStringLiteral("json"), QStringLiteral("Write JSON instead of text.")});
    line.addOption(PicturesOption());
    if (!line.parse(arguments)) {
        return 0;
    }
    const QString pictures = PicturesFolder(line);
    const QString imagePath = line.positional(0);
    const ImageReport report =
        BuildImageReport(ReadImageInput(imagePath), std::filesystem::path(LocalPath(pictures)));

    // Both are lists of Finding, so each goes through FindingJson in the JSON form.
    const auto [findings, notes] = ChecklistOf(report);

    if (line.isSet(QStringLiteral("json"))) {
        QJsonArray found;
        for (const Finding& finding : findings) {
            found.append(FindingJson(finding));
        }
        QJsonArray told;
        for (const Finding& note : notes) {
            told.append(FindingJson(note));
        }
        // picturesChecked is just notes.empty(), so any note at all makes it false.
        PrintOut(QJsonDocument(QJsonObject{{"image", imagePath},
                                           {"clean", findings.empty()},
                                           {"picturesChecked", notes.empty()},
                                           {"findings", found},
                                           {"notes", told}})
                     .toJson()
                     .toStdString());
    } else {
        // "clean" only when everything was looked at: a run without pictures must not read as
        // one that found every tile in order.
        std::string text = ShownPath(imagePath) + ": ";
        // No findings and one note gives "no findings, but not everything was checked" rather than
        // clean.
        if (findings.empty()) {
            text += notes.empty() ? "clean\n" : "no findings, but not everything was checked\n";
        } else {
            // Two findings and a note give "2 findings; not everything was checked"; a single
            // finding is written in the singular.
            text += std::to_string(findings.size()) +
                    (findings.size() == 1 ? " finding" : " findings") +
                    (notes.empty() ? "\n" : "; not everything was checked\n");
        }
        // Notes come first, indented, as plain lines; each finding follows as an unticked "[ ]"
        // box with its place, field and value, and its text on the next line.
        for (const Finding& note : notes) {
            text += "    " + note.text + "\n";
        }
        for (const Finding& finding : findings) {
            text += "[ ] " + FindingPlace(finding) + ": " + finding.field + " = " + finding.value +
                    "\n    " + finding.text + "\n";
        }
        PrintOut(text);
    }
    // Notes never count here, so a run whose picture folder was missing still exits 0 when nothing
    // was found.
    return findings.empty() ? 0 : 1;
}
