/*
 * Supplies ready-made content entries and images to the view-model tests. Each entry fixture
 * composes an XML body from identifiers() and its own elements, creates an empty model object
 * through its factory and has filled() parse the body into it. The containers that take children
 * get them in a second parse of the same object. Several values are tied together across fixtures,
 * such as the trailer and channel identifiers, so changing one may mean changing its partner.
 */
#pragma once

// Small model entries for the view-model tests, parsed from XML through the content model as the
// content manager fills them.

#include <memory>
#include <string>

#include "client/model/ContentTestSupport.h"
#include "client/model/QVContentContainerTVChannel.h"
#include "client/model/QVContentContainerUnified.h"
#include "client/model/QVContentContainerVODBundle.h"
#include "client/model/QVContentContainerVODCategory.h"
#include "client/model/QVContentEntryInfoTVChannelShedule.h"
#include "client/model/QVContentEntryInfoTrailer.h"
#include "client/model/QVContentEntryInfoUnified.h"
#include "client/model/QVContentEntryInfoVODAsset.h"
#include "client/model/QVContentEntryTVChannel.h"
#include "graphics/ImageContext.h"

namespace fixtures {

// Parental data that differs from every default: flags mixed, restricted set.
inline const std::string kParental = "<parentalLevel><rating>PG-13</rating><ratingType>MPAA</ratingType>"
                                     "<ratingId>4</ratingId><violence>true</violence><sexRating>false</sexRating>"
                                     "<suggestiveDialog>true</suggestiveDialog><fantasyViolence>false</fantasyViolence>"
                                     "<language>true</language><restricted>true</restricted></parentalLevel>";

// Derives a whole set of distinct identifiers from one: "a1" gives parent p-a1, URI /get/a1,
// children /browse/a1 and resource res-a1, so a test can tell which one a field was filled from.
// An empty title leaves the element out altogether. The texts go in unescaped, so a title with an
// ampersand must be passed already escaped.
inline std::string identifiers(const std::string& id, const std::string& title = "")
{
    return "<contentId>" + id + "</contentId><parentId>p-" + id + "</parentId><uri>/get/" + id
        + "</uri><children>/browse/" + id + "</children><resourceId>res-" + id + "</resourceId>"
        + (title.empty() ? std::string() : "<title>" + title + "</title>");
}

// Returns the pointer it was given with its concrete type, so a fixture can create, fill and
// return an entry in one expression. The body must not bring its own content element, since one is
// wrapped around it here.
template <class T> std::shared_ptr<T> filled(std::shared_ptr<T> entry, const std::string& body)
{
    fillFromXML(*entry, "<content>" + body + "</content>");
    return entry;
}

// An asset with a value for every group of the detail view model: the price "0.0" counts as free,
// the bookmark is 600 of a 5400 run time, and both trailer elements are there, without which no
// trailer access info would be built. The extra XML goes in last, inside the content element.
inline std::shared_ptr<QVContentEntryInfoVODAsset> asset(const std::string& extra = "")
{
    return filled(QVContentEntryInfoVODAsset::qvContentEntryInfoVODAsset({}, {}, {}, {}),
        identifiers("a1", "Film") + "<price>0.0</price><description>Long story</description>"
            + "<releasedYear>1999</releasedYear><hd>true</hd><runtime>5400</runtime><tvnProviderId>prov</tvnProviderId>"
            + "<endVodDate>2027-01-01</endVodDate><genre>Drama</genre>"
            + "<creditsFirstName><value>Director D</value></creditsFirstName>"
            + "<castFirstName><value>Actor A</value></castFirstName><protocol>hls</protocol>"
            + "<trailerId>t1</trailerId><trailerUri>/get/t1</trailerUri>"
            + "<resource><bookmarkPosition>600</bookmarkPosition><protocol>HLS</protocol>"
            + "<vsFile>http://127.0.0.1/a1.m3u8</vsFile></resource>" + kParental
            + "<relatedRatings><stars>4</stars></relatedRatings>" + extra);
}

// The default price is not free; pass "0.0" for a free bundle, or an empty string to leave the
// price element out and test an absent price.
inline std::shared_ptr<QVContentContainerVODBundle> bundle(const std::string& price = "9.99")
{
    return filled(QVContentContainerVODBundle::qvContentContainerVODBundle({}, {}, {}, {}),
        identifiers("b1", "Box") + (price.empty() ? "" : "<price>" + price + "</price>")
            + "<description>All of them</description><resource><id>x</id></resource>" + kParental);
}

// Shared by the channel container and the channel entry, so both types are filled from the same
// XML. The channelId inside the rules is the identifier with "cid-" before it; for the default it
// is cid-ch1, the one programme() refers to.
inline std::string channelBody(const std::string& id = "ch1")
{
    return identifiers(id, "One") + "<callSign>ONE</callSign><number>7</number><hd>true</hd>"
        + "<hlsUrl>http://127.0.0.1/one.m3u8</hlsUrl><channelType>TV</channelType>"
        + "<channelRules><networkRecordable>true</networkRecordable><channelId>cid-" + id
        + "</channelId></channelRules>" + kParental;
}

// The start is in milliseconds but the duration in seconds: 72000000 and 5400 mean 20:00 to 21:30
// UTC on the first day. The result has its own content element, so several can be joined and
// handed to channelContainer().
inline std::string programmeChild(const std::string& id, long long startMilliseconds, int durationSeconds)
{
    return "<content><contentType>TV_SCHEDULE</contentType><contentId>" + id + "</contentId><startDateTime>"
        + std::to_string(startMilliseconds) + "</startDateTime><duration>" + std::to_string(durationSeconds)
        + "</duration></content>";
}

// A channel container with the given children page (empty: none).
inline std::shared_ptr<QVContentContainerTVChannel> channelContainer(const std::string& children = "")
{
    auto channel = filled(QVContentContainerTVChannel::qvContentContainerTVChannel({}, {}, {}, {}), channelBody());
    // The page has a different root element, whose name is passed along. Without children this
    // parse is skipped, so the container never sees a page at all, not even an empty one.
    if (!children.empty()) fillFromXML(*channel, "<contents>" + children + "</contents>", "contents");
    return channel;
}

inline std::shared_ptr<QVContentEntryTVChannel> channelEntry()
{
    return filled(QVContentEntryTVChannel::qvContentEntryTVChannel({}, {}, {}, {}), channelBody());
}

// 20:00 UTC on the first day of 1970, lasting 5400 s.
inline std::shared_ptr<QVContentEntryInfoTVChannelShedule> programme()
{
    // Cast and credits use the FirstLastName elements here, where asset() uses the FirstName ones.
    return filled(QVContentEntryInfoTVChannelShedule::qvContentEntryInfoTVChannelShedule({}, {}, {}, {}),
        identifiers("pr1", "News") + "<startDateTime>72000000</startDateTime><duration>5400</duration>"
            + "<description>Today</description><castFirstLastName><value>Anchor</value></castFirstLastName>"
            + "<creditsFirstLastName><value>Producer</value></creditsFirstLastName>"
            + "<category><value>Info</value></category><seriesId>s1</seriesId><channelId>cid-ch1</channelId>"
            + kParental);
}

// Its identifier t1 and URI /get/t1 are those asset() names as its trailer. The parental data
// differs from kParental in rating, rating id and restricted flag, so a test can tell whose data
// was copied.
inline std::shared_ptr<QVContentEntryInfoTrailer> trailer()
{
    return filled(QVContentEntryInfoTrailer::qvContentEntryInfoTrailer({}, {}, {}, {}),
        identifiers("t1", "Teaser") + "<description>Short look</description>"
            + "<resource><protocol>hls</protocol><vsFile>http://127.0.0.1/t1.m3u8</vsFile></resource>"
            + "<parentalLevel><rating>R</rating><ratingId>9</ratingId><restricted>false</restricted></parentalLevel>");
}

// The kind becomes the contentType element, which lets a test present the same entry as different
// kinds of content.
inline std::shared_ptr<QVContentEntryInfoUnified> unifiedEntry(const std::string& kind = "ASSET")
{
    return filled(QVContentEntryInfoUnified::qvContentEntryInfoUnified({}, {}, {}, {}),
        identifiers("u1", "Found") + "<contentType>" + kind + "</contentType>");
}

inline std::shared_ptr<QVContentContainerUnified> unifiedContainer(const std::string& kind = "VOD")
{
    return filled(QVContentContainerUnified::qvContentContainerUnified({}, {}, {}, {}),
        identifiers("uc1", "Results") + "<contentType>" + kind + "</contentType>");
}

inline std::shared_ptr<QVContentContainerVODCategory> category(const std::string& children = "")
{
    auto c = filled(
        QVContentContainerVODCategory::qvContentContainerVODCategory({}, {}, {}, {}), identifiers("c1", "Films"));
    // As for a channel, the children come in a second parse, after the category's own fields.
    if (!children.empty()) fillFromXML(*c, "<contents>" + children + "</contents>", "contents");
    return c;
}

// A solid bitmap of the size in points at the scale.
inline graphics::Image solidImage(graphics::Size size, const graphics::Color& color, double scale = 1.0)
{
    // At the default scale of 1 a point is a pixel, so a size of 2 by 2 gives the pixel width of 2
    // that the concurrency test looks for.
    graphics::ImageContext context(size, scale);
    context.setFillColor(color);
    context.fillRect({ 0, 0, size.width, size.height });
    return context.makeImage();
}

inline platform::Data pngOf(const graphics::Image& image)
{
    // The image must be one that can be encoded, as the result is dereferenced without a check.
    return *image.pngData();
}

}  // namespace fixtures
