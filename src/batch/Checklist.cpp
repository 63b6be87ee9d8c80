/*
 * Splits an image report into the findings that trip, ordered by screen, and the picture-folder
 * findings that do not, kept as notes. It also names where a finding lies.
 */
#include "batch/Checklist.h"

#include <algorithm>

Checklist ChecklistOf(const ImageReport& report) {
    Checklist list;
    for (const Finding& finding : report.findings) {
        if (finding.trips) {
            list.findings.push_back(finding);
        } else if (finding.field == "picture folder") {
            list.notes.push_back(finding);
        }
    }
    // A stable sort keeps the report's order within one screen; screen 0, the whole image, comes
    // first.
    std::stable_sort(list.findings.begin(), list.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.screen < b.screen; });
    return list;
}

std::string FindingPlace(const Finding& finding) {
    return finding.screen == 0 ? std::string("image") : "screen " + std::to_string(finding.screen);
}
