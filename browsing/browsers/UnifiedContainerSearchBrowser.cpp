/*
 * Runs a text search as a unified container whose browse requests carry the search text and extra
 * flags. The text and the custom flags are kept apart and merged into the browse flags only when
 * the search text is set, so changed custom flags wait for the next changeSearchText unless a
 * reset is asked for. Having browse flags at all is what makes the browser active. All three are
 * guarded by the browser lock.
 */
#include "browsing/browsers/UnifiedContainerSearchBrowser.h"

#include <charconv>
#include <cmath>

#include "browsing/browsers/TVChannelContainerBrowser.h"

std::shared_ptr<UnifiedContainerSearchBrowser> UnifiedContainerSearchBrowser::unifiedContainerSearchBrowser(
    std::shared_ptr<QVContentManager> manager)
{
    std::shared_ptr<UnifiedContainerSearchBrowser> browser(new UnifiedContainerSearchBrowser(std::move(manager)));
    registerWithManager(browser);
    return browser;
}

UnifiedContainerSearchBrowser::UnifiedContainerSearchBrowser(std::shared_ptr<QVContentManager> manager)
    : UnifiedContainerBrowser(std::move(manager), 254, 40)
{
}

void UnifiedContainerSearchBrowser::changeSearchText(std::optional<std::string> text)
{
    {
        std::lock_guard guard(browserLock());
        // Without a text the flags stay unset, which makes isBrowserActive answer false.
        browseFlags_.reset();
        searchText_ = std::move(text);
        if (searchText_) {
            platform::Value::Dictionary flags { { "searchText", *searchText_ } };
            // Merged after the text, so a custom flag with the key "searchText" replaces the text
            // in the request.
            for (const auto& [key, value] : customBrowserFlags_)
                flags[key] = value;
            browseFlags_ = std::move(flags);
        }
    }
    refresh();
}

void UnifiedContainerSearchBrowser::defineAdditionalCustomBrowserFlags(
    const platform::Value::Dictionary& flags, bool resetSearch)
{
    std::optional<std::string> text;
    {
        std::lock_guard guard(browserLock());
        // The new set replaces the old one entirely. Values become text; those of other kinds, and
        // numbers that are not finite, are left out.
        customBrowserFlags_.clear();
        for (const auto& [key, value] : flags) {
            if (const auto* string = value.string()) {
                customBrowserFlags_[key] = *string;
            } else if (auto date = value.isDate() ? value.asDate() : std::nullopt) {
                customBrowserFlags_[key] = std::to_string(TVChannelContainerBrowser::millisecondsSince1970(*date));
            } else if (value.isInteger()) {
                customBrowserFlags_[key] = std::to_string(*value.asInteger());
            } else if (value.isReal()) {
                const double real = *value.asReal();
                // Whole numbers lose their fraction: 3.0 becomes "3" while 2.5 stays "2.5". Below
                // 9e15 a double holds whole numbers exactly and the cast fits 64 bits.
                if (std::isfinite(real) && real == std::trunc(real) && std::fabs(real) < 9e15)
                    customBrowserFlags_[key] = std::to_string(static_cast<int64_t>(real));
                else if (std::isfinite(real)) {
                    char buffer[32];
                    // The shortest form of a double takes at most 24 characters, so the buffer
                    // suffices and the result needs no error check.
                    auto written = std::to_chars(buffer, buffer + sizeof buffer, real);  // never the locale's comma
                    customBrowserFlags_[key] = std::string(buffer, written.ptr);
                }
            } else if (value.isBool()) {
                customBrowserFlags_[key] = std::string(*value.asBool() ? "1" : "0");
            }
        }
        text = searchText_;
    }
    // The text was copied under the lock; setting it again rebuilds the browse flags with the new
    // custom flags and refreshes.
    if (resetSearch) changeSearchText(text);
}

std::optional<platform::Value::Dictionary> UnifiedContainerSearchBrowser::additionalBrowseParameters()
{
    std::lock_guard guard(browserLock());
    return browseFlags_;
}

bool UnifiedContainerSearchBrowser::isBrowserActive()
{
    std::lock_guard guard(browserLock());
    return browseFlags_.has_value();
}

std::optional<std::string> UnifiedContainerSearchBrowser::searchText() const
{
    std::lock_guard guard(browserLock());
    return searchText_;
}

platform::Value::Dictionary UnifiedContainerSearchBrowser::customBrowserFlags() const
{
    std::lock_guard guard(browserLock());
    return customBrowserFlags_;
}

std::optional<platform::Value::Dictionary> UnifiedContainerSearchBrowser::browseFlags() const
{
    std::lock_guard guard(browserLock());
    return browseFlags_;
}
