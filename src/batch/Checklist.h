// What validate lists, taken from the image report: the findings that trip the editor or the
// game, in screen order, and the notes that say what could not be checked. The tool prints it
// and the editor's problems window shows it, so both list the same things.
#pragma once

#include "batch/ImageReport.h"

#include <string>
#include <vector>

struct Checklist {
    // Those of one screen keep the report's order.
    std::vector<Finding> findings;
    // A picture folder that could not be looked into weakens the check without being the image's
    // fault: told, but no finding.
    std::vector<Finding> notes;
};

Checklist ChecklistOf(const ImageReport& report);

// "image" for the image as a whole, else "screen N".
std::string FindingPlace(const Finding& finding);
