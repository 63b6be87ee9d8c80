// The three game-wide settings as they lie in the image: the start screen,
// the ending text and the end screen. Each works on an image that the caller
// has opened, so one operation can read several of them in one session, and
// a program without a window can read and change them all.
#pragma once

#include "rules/EndScreenPatch.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class RomImage;

// The screen the start byte names; none for a byte that names no screen.
std::optional<std::int32_t> ReadStartScreen(RomImage& image);
void WriteStartScreen(RomImage& image, std::int32_t screen);

// Hands over each code as it is read, so a read that fails part-way has
// already delivered the codes before it.
void ReadEndingText(RomImage& image, const std::function<void(std::uint8_t)>& onCode);
// Positions past the text's end get a space, which the game shows as a blank.
void WriteEndingText(RomImage& image, const std::u32string& text);

// Whether the last transition site holds a call, the sign of an end screen.
bool ReadEndScreenMarker(RomImage& image);
// The screen the last call enters, unchecked so that a foreign pointer shows
// as what it names; none when no end screen is set. The pointer is read high
// byte first.
std::optional<std::int32_t> ReadEndScreen(RomImage& image);
// Lays the routine over the screen's record, rewrites its index byte, points
// the four calls at it and only then clears the previous record, if that is
// another real screen's and still holds the routine: a failure at any step
// leaves every call entering a whole routine. Returns the record now holding
// the routine, to be passed as previousRecord next time (0: none known).
std::int32_t WriteEndScreen(RomImage& image, std::int32_t screen, std::int32_t previousRecord,
                            std::string_view patchHex = kEndScreenPatchHex);

// The record a new end screen's save is to clear: the remembered one while it still holds the
// routine, else the one the image's own calls enter (a first load that stopped early remembers
// none, and a record may have been given a real screen again since). 0 when neither is known.
std::int32_t PreviousEndScreenRecord(RomImage& image, std::int32_t remembered,
                                     std::string_view patchHex = kEndScreenPatchHex);
