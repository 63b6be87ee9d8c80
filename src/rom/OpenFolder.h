// A folder held open while its files are listed and read: each file is then found by its name
// within the folder, so the system walks the folder's path once, not once a file, and a link put
// in place of the folder meanwhile cannot send the reads elsewhere.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class OpenFolder {
public:
    struct Entry {
        std::string name;
        // The kind the listing tells, a symbolic link as itself (never what it leads to).
        std::filesystem::file_type type = std::filesystem::file_type::unknown;
    };

    // EditorError with the file error texts, also for a symbolic link or anything but a folder.
    explicit OpenFolder(const std::string& path);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    int fd() const { return fd_; }
    // Every entry but "." and "..", in the order the file system lists them (sorting hundreds of
    // names costs half what listing them does; a caller sorts what it shows). EditorError when the
    // listing fails.
    std::vector<Entry> entries() const;

private:
    int fd_ = -1;
};
