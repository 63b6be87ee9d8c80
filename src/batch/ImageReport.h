// What an image holds and what the editor would trip over in it, read from the image's bytes in
// one pass: the model behind the tool's info and diff commands, kept apart from any window or
// command line so that it can be checked on its own.
#pragma once

#include "batch/Phrase.h"
#include "rom/ScreenRecord.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The record of a screen, decoded from the image as ReadScreenRecord reads it; none when the
// record reaches past the end of the image.
std::optional<ScreenRecord> ScreenRecordIn(const std::vector<std::uint8_t>& image,
                                           std::int32_t screen);

// Whether bytes 0..73 of the record are the end-screen routine, whatever screen its compare
// byte names.
bool HoldsEndScreenRoutine(const ScreenRecord& record);
// "0..73": the bytes of a record that the routine covers, as the report names them.
std::string RoutineBytesText();

struct Finding {
    // 0 for the image as a whole.
    std::int32_t screen;
    // What the finding is about ("item id", "enemy 2 position", "tiles", "start-screen byte") and
    // what it holds there, so a checklist can be read and sorted without parsing the sentence.
    std::string field;
    std::string value;
    // What is wrong and why it matters, in one sentence.
    std::string text;
    // The same three as patterns and what fills them, for a window to show in its language.
    struct Phrases {
        Phrase field;
        Phrase value;
        Phrase text;
    };
    Phrases phrases;
    // False for what makes neither the editor nor the game trip, though info still shows it: the
    // routine over the record of the end screen the calls enter is how a patched game looks, and a
    // missing picture folder is about the computer, not the image.
    bool trips = true;
};

struct EndScreenReport {
    // The last transition site holds a call: the game has an end screen.
    bool set = false;
    // The screen the call's pointer names, unchecked; meaningful only when set.
    std::int32_t screen = 0;
    // Why the four calls and the routine do not make a working end screen; empty when they do.
    std::vector<std::string> disagreements;
};

struct ScreenReport {
    std::int32_t number = 0;
    std::optional<ScreenRecord> record;
    bool holdsEndScreenRoutine = false;
};

struct ImageReport {
    std::size_t imageSize = 0;
    // Each is none when the image is too short to hold it.
    std::optional<std::uint8_t> startByte;
    std::optional<EndScreenReport> endScreen;
    std::optional<std::vector<std::uint8_t>> endingCodes;
    std::vector<ScreenReport> screens;
    std::vector<Finding> findings;
};

// pictures is the folder that holds graph/, items/ and enemyes/; without one no picture is
// checked.
ImageReport BuildImageReport(const std::vector<std::uint8_t>& image,
                             const std::optional<std::filesystem::path>& pictures);

// The screen named by the start byte; none for a byte that names none or an image without it.
std::optional<std::int32_t> StartScreenOf(const ImageReport& report);
