// A small tmpfs mounted for one test and filled to its last page, so that the kernel itself
// refuses the next page a write needs. Mounting needs root; elsewhere the test skips.
#pragma once

#include "TempImage.h"

#include <filesystem>
#include <string>
#include <vector>

class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Empty when the disk is mounted; otherwise why it could not be.
    const std::string& unavailable() const { return unavailable_; }
    std::filesystem::path file(const std::string& name) const { return mount_.file(name); }

    // Takes every free page; files written before keep their pages.
    void fill();
    // Gives the pages back.
    void free();

private:
    TempFolder mount_;
    bool mounted_ = false;
    std::string unavailable_;
};

// Writes the bytes with the page [holeStart, holeStart + page size) left a hole: reading it gives
// zeros, and writing into it needs a page that a full disk does not have.
void WriteWithHole(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                   std::size_t holeStart);
