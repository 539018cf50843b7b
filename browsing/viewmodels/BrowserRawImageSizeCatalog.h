#pragma once

#include <map>
#include <memory>
#include <string>

#include "browsing/viewmodels/BrowserRawImageSizeDescriptor.h"

class BrowserViewModelClass;

// The poster sizes a browser requests, one per view-model class, keyed by the class's poster data
// tag name. A class without poster has no such name, so it can hold no descriptor, and a browser
// requests no poster for a class without descriptor.
//
// No lock: screens fill a catalogue before they hand it to a browser, which only reads it.
class BrowserRawImageSizeCatalog {
public:
    static std::shared_ptr<BrowserRawImageSizeCatalog> browserRawImageSizeCatalog();

    // Replaces an earlier descriptor of the class; an absent descriptor removes it.
    void addDescriptor(
        std::shared_ptr<BrowserRawImageSizeDescriptor> descriptor, const BrowserViewModelClass& forClass);
    std::shared_ptr<BrowserRawImageSizeDescriptor> descriptorForClass(
        const BrowserViewModelClass& viewModelClass) const;

    const std::map<std::string, std::shared_ptr<BrowserRawImageSizeDescriptor>>& descriptors() const
    {
        return descriptors_;
    }

private:
    std::map<std::string, std::shared_ptr<BrowserRawImageSizeDescriptor>> descriptors_;
};
