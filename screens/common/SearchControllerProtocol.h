#pragma once

#include <string>

// A screen controller that searches.
class SearchControllerProtocol {
public:
    virtual ~SearchControllerProtocol() = default;
    // Runs a search for the text (never empty: the host filters empty texts out).
    virtual void changeSearchText(const std::string& text) = 0;
};
