#pragma once

#include "browsing/browsers/UnifiedContainerBrowser.h"

// The search of one provider: sends "searchText" and the provider's custom parameters with every
// page of 40, and asks for nothing while there is no search text. The texts go to the request as
// they are typed; the request layer percent-encodes each query value exactly once.
class UnifiedContainerSearchBrowser : public UnifiedContainerBrowser {
public:
    static std::shared_ptr<UnifiedContainerSearchBrowser> unifiedContainerSearchBrowser(
        std::shared_ptr<QVContentManager> manager);

    // Sets the text (none empties the result and stops requesting) and searches again.
    void changeSearchText(std::optional<std::string> text);
    // Replaces the custom parameters: strings as they are, dates as milliseconds since 1970 (a date
    // before 1970 counts as 0), numbers as decimal text; anything else is dropped.
    void defineAdditionalCustomBrowserFlags(const platform::Value::Dictionary& flags, bool resetSearch);

    std::optional<std::string> searchText() const;
    platform::Value::Dictionary customBrowserFlags() const;
    std::optional<platform::Value::Dictionary> browseFlags() const;

protected:
    explicit UnifiedContainerSearchBrowser(std::shared_ptr<QVContentManager> manager);
    std::optional<platform::Value::Dictionary> additionalBrowseParameters() override;
    bool isBrowserActive() override;

private:
    std::optional<std::string> searchText_;  // guarded by the browser lock
    platform::Value::Dictionary customBrowserFlags_;  // guarded by the browser lock
    std::optional<platform::Value::Dictionary> browseFlags_;  // guarded by the browser lock
};
