#pragma once

#include <filesystem>
#include <string>

namespace qvtest {

// A fresh folder under the system's temporary directory, removed with everything in it when the
// object goes away.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "qvtest");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
};

}  // namespace qvtest
