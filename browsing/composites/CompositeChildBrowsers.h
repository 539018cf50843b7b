#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "browsing/browsers/QVContentContainerBrowser.h"

class QVContentEntryLogin;

// The child browsers a composite keeps, one record per entry of its parent browser, keyed by the
// entry's index (the child's context). `Record` holds the child (read with `browserOf`, stored
// with `storeBrowser`) and whether the login has been handed to it.
//
// It has no lock of its own: every member is called with the owning composite's lock held. The
// static members act on records already taken out, so the composite calls them after releasing
// its lock unless it means to hold it (a child that resets reports on the calling thread).
template <class Record, class Child, std::shared_ptr<Child> (Record::*browserOf)() const,
    void (Record::*storeBrowser)(std::shared_ptr<Child>)>
class CompositeChildBrowsers {
public:
    using Records = std::map<std::string, std::shared_ptr<Record>>;

    // Empties the set and gives back what it held.
    Records take()
    {
        Records taken;
        taken.swap(records_);
        return taken;
    }
    // Releases the records without uninitialising their children.
    void clear() { records_.clear(); }
    const Records& records() const { return records_; }
    std::size_t size() const { return records_.size(); }
    // 0 <= index < count of records.
    bool isIndexOfRecord(int32_t index) const { return index >= 0 && std::size_t(index) < records_.size(); }
    bool contains(int32_t index) const { return records_.count(keyOf(index)) != 0; }

    void add(int32_t index, std::shared_ptr<Child> browser)
    {
        auto record = std::make_shared<Record>();
        ((*record).*storeBrowser)(std::move(browser));
        records_[keyOf(index)] = std::move(record);
    }

    // The child at `index`, handed `login` the first time it is asked for (which starts its fetch).
    std::shared_ptr<Child> browserGivingLogin(int32_t index, const std::shared_ptr<QVContentEntryLogin>& login)
    {
        auto found = records_.find(keyOf(index));
        if (found == records_.end()) return nullptr;
        auto record = found->second;
        auto browser = ((*record).*browserOf)();
        if (!record->loginEntryIsDefined()) {
            record->setLoginEntryIsDefined(true);
            if (browser) browser->updateLoginEntry(login);
        }
        return browser;
    }

    // The index of a reporting child that is still one of the records; none for a child already
    // dropped (or not ours).
    std::optional<int32_t> indexOf(QVContentContainerBrowser& browser) const
    {
        const auto context = browser.getContext();
        const auto* index = std::any_cast<int32_t>(&context);
        if (!index) return std::nullopt;
        auto found = records_.find(keyOf(*index));
        if (found == records_.end() || ((*found->second).*browserOf)().get() != &browser) return std::nullopt;
        return *index;
    }

    static void uninitializeAll(const Records& records)
    {
        for (const auto& [key, record] : records)
            if (auto browser = ((*record).*browserOf)()) browser->uninitializeContentContainer();
    }
    // Each child resets; its reset report finds no record and is dropped.
    static void resetLogins(const Records& records)
    {
        for (const auto& [key, record] : records)
            if (auto browser = ((*record).*browserOf)()) browser->updateLoginEntry(nullptr);
    }
    static void didReceiveMemoryWarning(const Records& records)
    {
        for (const auto& [key, record] : records)
            if (auto browser = ((*record).*browserOf)()) browser->didReceiveMemoryWarning();
    }

private:
    static std::string keyOf(int32_t index) { return std::to_string(index); }

    Records records_;
};
