#pragma once

#include "browsing/browsers/QVDetailEntryInfoBrowser.h"

// One programme of the guide; its GET is answered from the response cache until the next successful login (weak row).
class EPGProgramDetailsBrowser : public QVDetailEntryInfoBrowser {
public:
    static std::shared_ptr<EPGProgramDetailsBrowser> epgProgramDetailsBrowser(
        std::shared_ptr<QVContentManager> manager);

protected:
    explicit EPGProgramDetailsBrowser(std::shared_ptr<QVContentManager> manager);
    std::shared_ptr<QVContentEntry> generateNewDetailEntryWithAccessInfo(const AccessInfo& info) override;
    int64_t cacheFlagsForGetRequest() const override { return 4099; }
};
