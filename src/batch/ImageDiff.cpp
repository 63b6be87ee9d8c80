/*
 * Lists every difference between two images, each said once. It builds an image report of each
 * image with no picture folder and takes DiffReports' field lines. ToldRanges then marks the bytes
 * those printed lines already cover. One pass over the common length groups consecutive differing,
 * unmarked bytes into runs, which RunLine prints in hex when short and by length when long. Bytes
 * past the end of the shorter image are reported last, as one range.
 */
#include "batch/ImageDiff.h"

#include "batch/ImageReport.h"
#include "batch/ReportWords.h"
#include "rom/HexText.h"
#include "rom/RegionMap.h"

#include <algorithm>
#include <optional>

namespace {

// Runs up to this long show their bytes; longer ones only their length.
constexpr std::size_t kShownRunLength = 8;

// Inclusive at both ends: a single byte has first == last.
struct ByteRange {
    std::size_t first;
    std::size_t last;
};

// Linear search by name; null when the report has no such field, which ToldRanges treats as not
// told.
const std::string* ValueOf(const std::vector<ReportField>& fields, const std::string& name) {
    for (const ReportField& field : fields) {
        if (field.name == name) {
            return &field.value;
        }
    }
    return nullptr;
}

// True only when both lists are equally long and agree field by field, name and value, in the same
// order.
bool SameFields(const std::vector<ReportField>& a, const std::vector<ReportField>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const ReportField& left, const ReportField& right) {
                          return left.name == right.name && left.value == right.value;
                      });
}

// The bytes a printed field line already tells about. A field whose words came out the same
// (two calls that both disagree, say) tells nothing, so its bytes are listed as bytes.
std::vector<ByteRange> ToldRanges(const ImageReport& a, const ImageReport& b) {
    const auto wideA = GameWideFields(a);
    const auto wideB = GameWideFields(b);
    const auto told = [&](const std::string& name) {
        const std::string* left = ValueOf(wideA, name);
        const std::string* right = ValueOf(wideB, name);
        // A field missing from either report counts as not told, so its bytes stay in the byte
        // listing.
        return left && right && *left != *right;
    };
    std::vector<ByteRange> ranges;
    // Turns an offset and a length into an inclusive range: first 100, length 3 gives 100..102.
    const auto add = [&](std::int32_t first, std::int32_t length) {
        ranges.push_back(
            {static_cast<std::size_t>(first), static_cast<std::size_t>(first + length - 1)});
    };
    if (told("start screen")) {
        add(region::kStartScreen, 1);
    }
    // The end screen's line covers the 3-byte call at each transition site.
    if (told("end screen")) {
        for (const std::int32_t site : region::kTransitionSites) {
            add(site, 3);
        }
    }
    if (told("ending text")) {
        add(region::kEndingText, region::kEndingTextLength);
    }
    // Screens are paired by index up to the shorter list; a pair whose field lines differ marks
    // the whole record, at the offset of a's screen number.
    for (std::size_t i = 0; i < a.screens.size() && i < b.screens.size(); ++i) {
        if (!SameFields(ScreenFields(a.screens[i]), ScreenFields(b.screens[i]))) {
            add(region::ScreenRecordOffset(a.screens[i].number), region::kRecordSize);
        }
    }
    return ranges;
}

// Two hex digits per byte, space separated, over the inclusive run: bytes 0x5 and 0x10 give "05
// 10".
std::string HexRun(const std::vector<std::uint8_t>& bytes, const ByteRange& run) {
    std::string text;
    for (std::size_t i = run.first; i <= run.last; ++i) {
        const std::string hex = IntToHexText(bytes[i]);
        text += (i == run.first ? "" : " ") + (hex.size() < 2 ? "0" + hex : hex);
    }
    return text;
}

std::string RangeName(const ByteRange& run) {
    return run.first == run.last
               ? "byte " + std::to_string(run.first)
               : "bytes " + std::to_string(run.first) + ".." + std::to_string(run.last);
}

// Length counts both ends: run 10..17 is 8 bytes and shows both sides in hex, while 10..18 gives
// "bytes 10..18: 9 bytes differ".
std::string RunLine(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                    const ByteRange& run) {
    const std::size_t length = run.last - run.first + 1;
    if (length <= kShownRunLength) {
        return RangeName(run) + ": " + HexRun(a, run) + " -> " + HexRun(b, run);
    }
    return RangeName(run) + ": " + std::to_string(length) + " bytes differ";
}

} // namespace

std::vector<std::string> DiffImages(const std::vector<std::uint8_t>& a,
                                    const std::vector<std::uint8_t>& b) {
    // No picture folder is given, so no picture findings enter the diff.
    const ImageReport left = BuildImageReport(a, std::nullopt);
    const ImageReport right = BuildImageReport(b, std::nullopt);
    std::vector<std::string> lines = DiffReports(left, right);
    // Only offsets present in both images are compared byte for byte; the longer image's tail is
    // handled after the loop.
    const std::size_t common = std::min(a.size(), b.size());
    std::vector<bool> told(common, false);
    for (const ByteRange& range : ToldRanges(left, right)) {
        // Ranges that reach past the shorter image are cut at common, so told is never indexed out
        // of bounds.
        for (std::size_t offset = range.first; offset <= range.last && offset < common; ++offset) {
            told[offset] = true;
        }
    }
    std::optional<ByteRange> run;
    // The loop goes one past the last byte (offset == common) so that a run ending on the last
    // byte is still flushed by the else branch.
    for (std::size_t offset = 0; offset <= common; ++offset) {
        if (offset < common && a[offset] != b[offset] && !told[offset]) {
            // Extends the open run to this offset, or opens a new one here.
            run = ByteRange{run ? run->first : offset, offset};
        } else if (run) {
            lines.push_back(RunLine(a, b, *run));
            run.reset();
        }
    }
    // Sizes 10 and 14 give "bytes 10..13: only in the second image".
    if (a.size() != b.size()) {
        lines.push_back(RangeName({common, std::max(a.size(), b.size()) - 1}) + ": only in the " +
                        (a.size() > b.size() ? "first" : "second") + " image");
    }
    return lines;
}
