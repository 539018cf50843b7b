#pragma once

#include <cstdint>
#include <string>

namespace demo {

enum class DemoItemKind { LiveRoot, OnDemandRoot, Category, Bundle, Asset, Trailer, Channel, Programme };

// One object of the catalogue, as its reply element shows it. Paths (get URI, browse URI,
// thumbnail) are relative to the web-service root "/orb-ws-client" and start with "/".
struct DemoItem {
    DemoItemKind kind = DemoItemKind::Asset;
    std::string contentId;
    std::string parentId;
    std::string title;
    std::string
        contentType;  // "CATEGORY", "BUNDLE", "ASSET", "TV_CHANNEL", "TV_SCHEDULE"; empty for roots and trailers
    std::string getURI;
    std::string browseURI;  // empty for items without children
    std::string resourceId;  // what a purchase names; empty when nothing is bought
    std::string thumbnail;  // resource path of the poster or logo
    std::string price;  // assets and bundles
    int index = 0;  // position among the items of its kind (channel number - 1, asset number, ...)
    int channel = -1;  // programmes: index of their channel
    int64_t startMs = 0;  // programmes: "startDateTime"
    int duration = 0;  // programmes: seconds
    // Further child elements, already escaped, in reply order; purchase-dependent elements
    // ("resource") are added by the server.
    std::string fieldsXml;
};

}  // namespace demo
