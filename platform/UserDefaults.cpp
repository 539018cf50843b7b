#include "platform/UserDefaults.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace platform {

namespace {

Value::Dictionary readStore(const std::filesystem::path& path)
{
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return {};
    auto read = PropertyList::readFile(path);
    if (!read || !read->isDictionary()) {
        platform::log("user defaults: ignoring unreadable store %s", path.c_str());
        return {};
    }
    return *read->dictionary();
}

std::string lowercase(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

UserDefaults& UserDefaults::standard()
{
    static UserDefaults* instance = [] {
        std::filesystem::path path;
        if (auto dir = Files::configDirectory())
            path = *dir / "defaults.plist";
        else
            platform::log(
                "user defaults: no settings folder (%s); settings are not kept", dir.error().description().c_str());
        return new UserDefaults(path);  // never destroyed: other statics may use it while exiting
    }();
    return *instance;
}

UserDefaults::UserDefaults(std::filesystem::path storePath)
    : path_(std::move(storePath))
{
}

UserDefaults::~UserDefaults()
{
    bool dirty;
    {
        std::lock_guard guard(lock_);
        dirty = !pending_.empty();
    }
    if (dirty) (void)synchronize();
}

void UserDefaults::loadIfNeeded() const
{
    if (loaded_) return;
    loaded_ = true;
    if (!path_.empty()) persistent_ = readStore(path_);
}

void UserDefaults::registerDefaults(const Value::Dictionary& defaults)
{
    std::lock_guard guard(lock_);
    for (const auto& [key, value] : defaults)
        registered_.insert_or_assign(key, value);
}

Value UserDefaults::lookup(const std::string& key) const
{
    std::lock_guard guard(lock_);
    loadIfNeeded();
    if (auto found = persistent_.find(key); found != persistent_.end()) return found->second;
    if (auto found = registered_.find(key); found != registered_.end()) return found->second;
    return Value();
}

Value UserDefaults::valueForKey(const std::string& key) const
{
    return lookup(key);
}

bool UserDefaults::boolForKey(const std::string& key) const
{
    Value v = lookup(key);
    if (auto b = v.asBool()) return *b;
    if (auto d = v.asReal()) return *d != 0;
    if (auto s = v.string()) {
        std::string l = lowercase(*s);
        return l == "yes" || l == "true" || l == "1";
    }
    return false;
}

int64_t UserDefaults::integerForKey(const std::string& key) const
{
    Value v = lookup(key);
    if (v.isInteger()) return *v.asInteger();
    if (auto d = v.asReal()) {
        if (std::isfinite(*d) && std::fabs(*d) < 9.2e18) return int64_t(*d);
        return 0;
    }
    if (auto b = v.asBool()) return *b ? 1 : 0;
    if (auto s = v.string()) {
        int64_t parsed = 0;
        auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), parsed);
        if (ec == std::errc()) return parsed;
    }
    return 0;
}

double UserDefaults::realForKey(const std::string& key) const
{
    Value v = lookup(key);
    if (auto d = v.asReal()) return *d;
    if (auto b = v.asBool()) return *b ? 1 : 0;
    if (auto s = v.string()) {
        double parsed = 0;
        auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), parsed);
        if (ec == std::errc()) return parsed;
    }
    return 0;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const
{
    Value v = lookup(key);
    if (auto s = v.string()) return *s;
    if (v.isInteger()) return std::to_string(*v.asInteger());
    if (auto d = v.asReal()) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *d);
        return std::string(buffer, end);
    }
    return std::nullopt;
}

bool UserDefaults::setValue(const std::string& key, Value value)
{
    if (value.isNull()) {
        removeValueForKey(key);
        return true;
    }
    // Checked now, so that one bad value cannot keep every later synchronize from writing.
    if (key.find('\0') != std::string::npos || !PropertyList::write(value, PropertyListFormat::Binary).ok()) {
        platform::log("user defaults: refusing a value without a property-list form for key %s", key.c_str());
        return false;
    }
    std::lock_guard guard(lock_);
    loadIfNeeded();
    persistent_.insert_or_assign(key, std::move(value));
    pending_.insert(key);
    return true;
}

void UserDefaults::removeValueForKey(const std::string& key)
{
    std::lock_guard guard(lock_);
    loadIfNeeded();
    persistent_.erase(key);
    pending_.insert(key);
}

Result<void> UserDefaults::synchronize()
{
    std::lock_guard guard(lock_);  // held across the file work: two synchronizes must not interleave
    if (path_.empty())
        return Error(kFileErrorDomain, kFileErrorNoHome, { { kLocalizedDescriptionKey, Value("no settings file") } });
    loaded_ = true;
    Value::Dictionary merged = readStore(path_);
    for (const auto& key : pending_) {
        if (auto mine = persistent_.find(key); mine != persistent_.end())
            merged.insert_or_assign(key, mine->second);
        else
            merged.erase(key);
    }
    persistent_ = std::move(merged);
    if (pending_.empty()) return {};
    auto written = PropertyList::writeFile(path_, Value(persistent_), PropertyListFormat::Xml, 0600);
    if (!written) return written.error();
    pending_.clear();
    return {};
}

}  // namespace platform
