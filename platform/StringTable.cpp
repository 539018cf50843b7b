/*
 * Looks up localised texts in one JSON file per language, loading each file on first request and
 * keeping the result in memory. A lookup picks the language, from the locale variables when none
 * is given, fetches its table under the lock and returns a copy of the text; localizedString adds
 * the fallback on top. Failed loads are remembered too, so a file added or corrected later is not
 * noticed by the same instance.
 */
#include "platform/StringTable.h"

#include <cctype>
#include <cstdlib>

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace platform {

namespace {

// Upper bound handed to the file read, 4 MiB.
constexpr size_t kMaxTableBytes = 4 * 1024 * 1024;

// A language names a file: only letters, digits, "_" and "-" make a name, so no setting can point
// the lookup anywhere else.
bool isLanguageName(const std::string& name)
{
    if (name.empty() || name.size() > 32) return false;
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
    }
    return true;
}

}  // namespace

StringTable& StringTable::shared()
{
    // Never deleted, so it stays usable while other static objects are destroyed at exit.
    static StringTable* instance = new StringTable(Files::resourcesDirectory() / "strings");
    return *instance;
}

StringTable::StringTable(std::filesystem::path folder)
    : folder_(std::move(folder))
{
}

std::string StringTable::deviceLanguage()
{
    const char* value = nullptr;
    // The first non-empty variable decides alone: LC_ALL "POSIX" with LANG "de_DE" gives "en", not
    // "de".
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* v = std::getenv(variable);
        if (v && v[0]) {
            value = v;
            break;
        }
    }
    if (!value) return "en";
    std::string locale = value;
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
    // Cuts at the first separator, so "it_IT@euro" becomes "it"; with no separator the whole value
    // is kept.
    size_t end = locale.find_first_of("_.@-");
    std::string language = locale.substr(0, end);
    if (!isLanguageName(language)) return "en";
    for (auto& c : language)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return language;
}

// The returned pointer stays valid after later loads, because each table is held by its own
// unique_ptr and entries are never removed.
const StringTable::Table* StringTable::table(const std::string& language)
{
    if (auto found = tables_.find(language); found != tables_.end()) return found->second.get();
    std::unique_ptr<Table> loaded;
    if (isLanguageName(language)) {
        auto path = Files::joinInside(folder_, language + ".json");
        auto text = path ? Files::readFile(*path, kMaxTableBytes) : Result<std::string>(path.error());
        if (text) {
            auto parsed = Json::parse(*text);
            if (parsed && parsed->isDictionary()) {
                loaded = std::make_unique<Table>();
                for (const auto& [key, value] : *parsed->dictionary()) {
                    // Values that are not strings are left out, so their keys behave as missing.
                    if (auto s = value.string()) loaded->emplace(key, *s);
                }
            } else {
                platform::log("string table %s is not a JSON object", language.c_str());
            }
        }
    }
    // Taken before the move below empties `loaded`. A null is stored as well, which prevents
    // another attempt to read the file.
    const Table* result = loaded.get();
    tables_.emplace(language, std::move(loaded));
    return result;
}

std::string StringTable::localizedString(
    const std::string& key, const std::string& language, const std::string& fallback)
{
    if (auto text = findString(key, language)) return *text;
    return fallback.empty() ? key : fallback;
}

std::optional<std::string> StringTable::findString(const std::string& key, const std::string& language)
{
    // Held through a first load as well, so concurrent lookups wait and a file is read only once.
    std::lock_guard guard(lock_);
    const Table* found = nullptr;
    if (language.empty()) {
        found = table(deviceLanguage());
        // English steps in for a missing table only; a key missing from an existing
        // device-language table is not looked up in English.
        if (!found) found = table("en");
    } else {
        found = table(language);
    }
    if (found) {
        if (auto text = found->find(key); text != found->end()) return text->second;
    }
    return std::nullopt;
}

}  // namespace platform
