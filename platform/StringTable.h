#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

// Localised texts by key, one table per language: resources/strings/<language>.json, a flat JSON
// object of key -> text. Tables are read once, on first use. Thread-safe.
class StringTable {
public:
    // The tables under the application's resources.
    static StringTable& shared();

    explicit StringTable(std::filesystem::path folder);

    // The text of `key` in the table of `language` (empty: the device language, or "en" when the
    // device language has no table). A missing key, or a missing table, answers `fallback`, or the
    // key itself when `fallback` is empty, so a screen shows something readable.
    std::string localizedString(const std::string& key, const std::string& language, const std::string& fallback = {});
    // The same lookup, answering nothing for a missing key or table.
    std::optional<std::string> findString(const std::string& key, const std::string& language);

    // The device language from LC_ALL, LC_MESSAGES, then LANG: "de_DE.UTF-8" -> "de"; "C", "POSIX"
    // or nothing -> "en".
    static std::string deviceLanguage();

private:
    using Table = std::map<std::string, std::string>;
    const Table* table(const std::string& language);  // with lock_ held; nothing when missing

    const std::filesystem::path folder_;
    std::mutex lock_;
    std::map<std::string, std::unique_ptr<Table>> tables_;  // a null entry: looked for, missing; guarded by lock_
};

}  // namespace platform
