#include "browsing/viewmodels/DetailEntryInfo.h"

DetailEntryInfo::DetailEntryInfo(QVContentEntry& entry)
{
    fillFromEntry(entry, true);
}

const BrowserViewModelClass& DetailEntryInfo::staticClass()
{
    static const BrowserViewModelClass viewModelClass("DetailEntryInfo", 255, false);
    return viewModelClass;
}

std::shared_ptr<BrowserViewModel> DetailEntryInfo::clone() const
{
    return std::make_shared<DetailEntryInfo>(*this);
}
