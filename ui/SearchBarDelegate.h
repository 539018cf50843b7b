#pragma once

#include <string>

namespace ui {

class SearchBar;

// Told what the user does with a search bar. Every call has an empty default (begin editing is
// allowed).
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar& searchBar) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar& searchBar) { }
    virtual void searchBarTextDidEndEditing(SearchBar& searchBar) { }
    virtual void searchBarTextDidChange(SearchBar& searchBar, const std::string& text) { }
    virtual void searchBarSearchButtonClicked(SearchBar& searchBar) { }
    virtual void searchBarCancelButtonClicked(SearchBar& searchBar) { }
};

}  // namespace ui
