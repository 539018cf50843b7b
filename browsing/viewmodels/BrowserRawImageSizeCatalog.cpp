/*
 * Keeps poster size descriptors in a map under a key that adding and looking up derive in the same
 * way from the view-model class.
 */
#include "browsing/viewmodels/BrowserRawImageSizeCatalog.h"

#include "browsing/viewmodels/BrowserViewModelClass.h"

std::shared_ptr<BrowserRawImageSizeCatalog> BrowserRawImageSizeCatalog::browserRawImageSizeCatalog()
{
    return std::make_shared<BrowserRawImageSizeCatalog>();
}

void BrowserRawImageSizeCatalog::addDescriptor(
    std::shared_ptr<BrowserRawImageSizeDescriptor> descriptor, const BrowserViewModelClass& forClass)
{
    auto key = forClass.postProcessedPosterDataTagName();
    // A class without poster is ignored silently, whatever the descriptor.
    if (!key) return;
    // Erasing instead of storing null keeps descriptors() free of empty entries.
    if (descriptor)
        descriptors_[*key] = std::move(descriptor);
    else
        descriptors_.erase(*key);
}

std::shared_ptr<BrowserRawImageSizeDescriptor> BrowserRawImageSizeCatalog::descriptorForClass(
    const BrowserViewModelClass& viewModelClass) const
{
    auto key = viewModelClass.postProcessedPosterDataTagName();
    if (!key) return nullptr;
    auto found = descriptors_.find(*key);
    return found == descriptors_.end() ? nullptr : found->second;
}
