#pragma once

#include <string>

namespace demo {

// Builds a ustar archive in memory: regular files and directories, in the order added, each
// header with its checksum, closed by two zero blocks. Names are at most 100 bytes.
class TarWriter {
public:
    void addDirectory(const std::string& name);
    void addFile(const std::string& name, const std::string& contents);
    // Any other entry type ("2" symbolic link, ...), with no data; for readers that must skip it.
    void addOther(const std::string& name, char type, const std::string& linkName = {});
    // The archive so far with the end marker.
    std::string bytes() const;

private:
    void addEntry(const std::string& name, char type, const std::string& contents, const std::string& linkName);

    std::string data_;
};

}  // namespace demo
