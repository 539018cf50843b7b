#pragma once

#include "browsing/browsers/VODPagedContainerBrowser.h"

// The recommendations container: keeps only assets (exact class) and keeps paging until the first
// one has been seen; not cached.
class VODRecommendationsContainerBrowser : public VODPagedContainerBrowser {
public:
    static std::shared_ptr<VODRecommendationsContainerBrowser> vodRecommendationsContainerBrowser(
        std::shared_ptr<QVContentManager> manager);

protected:
    explicit VODRecommendationsContainerBrowser(std::shared_ptr<QVContentManager> manager);
    bool mustAddChildEntry(const std::shared_ptr<QVContentEntry>& child) override;
};
