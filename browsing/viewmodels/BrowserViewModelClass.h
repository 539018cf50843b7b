#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What a view-model class answers at class level: its name, its type code and, for the classes
// with a poster, the raw-data tag names under which browsers keep its poster. Each view-model
// class has exactly one (its staticClass()), so classes are compared by address.
class BrowserViewModelClass {
public:
    BrowserViewModelClass(std::string name, int32_t representedQVContentEntry, bool hasPoster);
    BrowserViewModelClass(const BrowserViewModelClass&) = delete;
    BrowserViewModelClass& operator=(const BrowserViewModelClass&) = delete;

    const std::string& name() const { return name_; }
    int32_t representedQVContentEntry() const { return representedQVContentEntry_; }
    bool hasPoster() const { return hasPoster_; }

    // "<name>_thumbnail_data" and "<name>_thumbnail_scale"; nothing for a class without poster.
    std::optional<std::string> postProcessedPosterDataTagName() const;
    std::optional<std::string> postProcessedPosterScaleTagName() const;
    // "thumbnail" exactly for this class's data tag name; nothing otherwise.
    std::optional<std::string> rawPosterTagNameForPostProcessedPosterTagName(const std::string& tag) const;

    friend bool operator==(const BrowserViewModelClass& a, const BrowserViewModelClass& b) { return &a == &b; }

private:
    std::string name_;
    int32_t representedQVContentEntry_;
    bool hasPoster_;
};
