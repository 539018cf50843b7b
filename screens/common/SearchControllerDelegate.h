#pragma once

// The host of a search controller.
class SearchControllerDelegate {
public:
    virtual ~SearchControllerDelegate() = default;
    // The search controller asks its host to end the search (and show what it showed before).
    virtual void requestCancelOfSearch() = 0;
};
