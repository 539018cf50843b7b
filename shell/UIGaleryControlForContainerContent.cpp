/*
 * Shows the entries of one container as a row of poster cells, with a title above unless the
 * gallery is a rated one. The table calls back for the number of cells, for empty cell views and
 * for their data; the gallery fetches entries from its own weakly held delegate and reports
 * selections to it. Cells have no class of their own: their parts are found again by tag, so
 * building, clearing and filling must agree on the tags. Which parts exist depends on the gallery
 * type, fixed at construction.
 */
#include "shell/UIGaleryControlForContainerContent.h"

#include <cmath>
#include <map>
#include <mutex>
#include <optional>

#include "browsing/viewmodels/BrowserViewModel.h"
#include "browsing/viewmodels/ContentAccessInfoProtocol.h"
#include "browsing/viewmodels/ContentParentalControlProtocol.h"
#include "browsing/viewmodels/ContentPlayableTypeProtocol.h"
#include "browsing/viewmodels/ContentPosterProtocol.h"
#include "browsing/viewmodels/ContentRecommendationsProtocol.h"
#include "browsing/viewmodels/EPGProgramBrowserEntryInfo.h"
#include "browsing/viewmodels/VODAssetBrowserEntryInfo.h"
#include "browsing/viewmodels/VODBundleBrowserEntryInfo.h"
#include "browsing/viewmodels/VODCategoryBrowserEntryInfo.h"
#include "graphics/Image.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/StringTable.h"
#include "shell/EasyTableView.h"
#include "shell/ScreenText.h"
#include "shell/UIGaleryControlForContainerContentDelegate.h"
#include "shell/UserSettingsManager.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"

using ui::Rect;

namespace {

constexpr const char* kApplicationLanguageChangedNotification = "ApplicationLanguageChanged";
constexpr double kTitleHeight = 24;
// Height kept free above the poster for the stars, in rated galleries only.
constexpr int32_t kStarsSpace = 24;
constexpr int kStarCount = 5;
constexpr double kStarWidth = 24;
constexpr double kLabelWidth = 155;

// The language is looked up at each call, so a text written after a change of language uses the
// new one.
std::string localized(const std::string& key)
{
    const std::string language = UserSettingsManager::sharedManager()->getDefaultLanguage().value_or("");
    return platform::StringTable::shared().localizedString(key, language);
}

// The application's pictures by name, read once from its resources.
graphics::Image applicationImage(const std::string& name)
{
    static std::mutex lock;
    static std::map<std::string, graphics::Image> images;
    // The lock is held while the file is read, so two callers asking for the same picture can't
    // both load it. A failed load is stored too, as an empty image, and isn't tried again.
    std::lock_guard guard(lock);
    if (auto found = images.find(name); found != images.end()) return found->second;
    const auto path = platform::Files::resourcesDirectory() / "images" / (name + ".png");
    graphics::Image image = graphics::Image::fromFile(path.string()).value_or(graphics::Image());
    images.emplace(name, image);
    return image;
}

std::shared_ptr<ui::Label> cellLabel(const Rect& frame, int lines, int64_t tag)
{
    auto label = ui::View::make<ui::Label>(frame);
    label->setBackgroundColor(ui::Color::clearColor());
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(ui::Color::whiteColor());
    label->setFont(ui::Font::named("Arial-BoldMT", 17));
    label->setNumberOfLines(lines);
    label->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    if (lines == 1) {
        // The font in use here runs wider than the one the cells were drawn for: a one-line text
        // (the start time) shrinks a little rather than losing its end.
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumFontSize(12);
    }
    label->setTag(tag);
    return label;
}

std::shared_ptr<ui::ImageView> cellImage(const Rect& frame, int64_t tag)
{
    auto image = ui::View::make<ui::ImageView>(frame);
    image->setContentMode(ui::ContentMode::Center);
    image->setTag(tag);
    return image;
}

// Starts hidden; updateInfoForView reveals it for entries that can't be played, and clearCell
// hides it again.
std::shared_ptr<ui::ImageView> unplayableOverlay(const Rect& frame)
{
    auto overlay = cellImage(frame, UIGaleryControlForContainerContent::kUnplayableOverlayTag);
    overlay->setImage(applicationImage("Poster_unplayable"));
    overlay->setHidden(true);
    return overlay;
}

// A cell without a label of this tag is left alone, so callers needn't know which parts a gallery
// type has.
void setLabel(ui::View& cell, int64_t tag, const std::string& text, bool shown)
{
    if (auto* label = cell.viewWithTagAs<ui::Label>(tag)) {
        label->setText(text);
        label->setHidden(!shown);
    }
}

void setImage(ui::View& cell, int64_t tag, const graphics::Image& image)
{
    if (auto* view = cell.viewWithTagAs<ui::ImageView>(tag)) view->setImage(image);
}

// The star for position k (1 to 5) of a rating.
const char* starImageName(double rating, int k)
{
    // What is left of the rating for this star decides: up to 0 is empty, up to 0.5 half, above
    // that full. A rating of 3.5 leaves 1.5 for the third star (full), 0.5 for the fourth (half)
    // and -0.5 for the fifth (empty). So 3.2 also gives a half fourth star and 3.7 a full one,
    // while ratings above 5 fill all five.
    const double left = rating - (k - 1);
    if (left <= 0) return "Star_Empty";
    if (left <= 0.5) return "Star_Half";
    return "Star_Full";
}

}  // namespace

// Sets only the plain values; the views are built afterwards by the factory, so an object made by
// this constructor alone isn't ready for use.
UIGaleryControlForContainerContent::UIGaleryControlForContainerContent(
    const Rect& frame, int32_t containerIndex, int32_t type)
    : ui::Control(frame)
    , representedContainerIndex_(containerIndex)
    , galeryType_(type)
    , extraSpaceOnTop_(type == kGaleryTypeRatedPosters ? kStarsSpace : 0)
    , dateFormatter_(platform::DateFormat::withTemplate("MMMd"))
    , timeFormatter_(platform::DateFormat::shortTime())
{
}

UIGaleryControlForContainerContent::~UIGaleryControlForContainerContent()
{
    // By now the weak pointer in the observer has expired, so a notification that still arrives
    // finds no gallery to call.
    languageToken_.reset();
}

std::shared_ptr<UIGaleryControlForContainerContent>
UIGaleryControlForContainerContent::uiGaleryControlForContainerContent(
    int32_t containerIndex, int32_t type, const Rect& rect, float itemsInTable)
{
    std::shared_ptr<UIGaleryControlForContainerContent> gallery(
        new UIGaleryControlForContainerContent(rect, containerIndex, type));
    // Has to follow the creation of the shared_ptr: the builder calls shared_from_this to make the
    // gallery the table's delegate, which throws in an object no shared_ptr owns yet.
    gallery->initWithFrameRepresentingContainerTypeItemsInTableView(itemsInTable);
    // The gallery keeps the observer's token, so the observer holds it only weakly; a strong
    // capture could keep the gallery alive for as long as it is registered.
    std::weak_ptr<UIGaleryControlForContainerContent> weak = gallery;
    gallery->languageToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kApplicationLanguageChangedNotification, nullptr, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) QNLocalization::applicationLanguageChanged(self, notification);
        });
    return gallery;
}

void UIGaleryControlForContainerContent::initWithFrameRepresentingContainerTypeItemsInTableView(float itemsInTable)
{
    const double w = bounds().width();
    const double h = bounds().height();
    internalView_ = ui::View::make<ui::Control>(Rect(0, 0, w, h));
    internalView_->setBackgroundColor(ui::Color::clearColor());

    const bool titled = galeryType_ != kGaleryTypeRatedPosters;
    // A titled gallery 300 high gives 24 to the title and 276 to the table; a rated one has no
    // title label and gives the table the full height.
    const double titleHeight = titled ? kTitleHeight : 0;
    if (titled) {
        labelView_ = ui::View::make<ui::Label>(Rect(10, 0, w - 10, kTitleHeight));
        labelView_->setBackgroundColor(ui::Color::clearColor());
        labelView_->setTextAlignment(ui::TextAlignment::Left);
        labelView_->setFont(ui::Font::named("Arial-BoldMT", 18));
        labelView_->setTextColor(ui::Color::whiteColor());
        labelView_->setNumberOfLines(0);
    }

    // A row of no posters (or fewer than none) would make cells of no end: it shows one a row.
    const float across = std::isfinite(itemsInTable) && itemsInTable > 0 ? itemsInTable : 1.0f;
    // The cell width is the gallery's width divided by the posters per row, which may be a
    // fraction: 700 across 3.5 gives cells of 200, with the fourth poster half visible.
    tableView_ = EasyTableView::initWithFrameNumberOfColumnsOfWidthExtraCells(
        Rect(0, titleHeight, w, h - titleHeight), 0, float(w) / across, 0);
    tableView_->setAutoScroll(EasyTableView::kAutoScrollNone);
    tableView_->setAutoSelectPosition(EasyTableView::kSelectPositionNone);
    tableView_->tableView()->setAllowsSelection(true);
    tableView_->tableView()->setSeparatorColor(ui::Color::clearColor());
    tableView_->setCellBackgroundColor(ui::Color::clearColor());
    tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    tableView_->setDelegate(std::static_pointer_cast<UIGaleryControlForContainerContent>(shared_from_this()));

    if (labelView_) internalView_->addSubview(labelView_);
    internalView_->addSubview(tableView_);

    // Covers the same area as the table but isn't added to a view here; setIsEmpty attaches and
    // detaches it.
    isEmptyLabel_ = ui::View::make<ui::Label>(Rect(0, titleHeight, w, h - titleHeight));
    isEmptyLabel_->setBackgroundColor(ui::Color::clearColor());
    isEmptyLabel_->setTextAlignment(ui::TextAlignment::Center);
    isEmptyLabel_->setFont(ui::Font::named("Arial-BoldMT", 16));
    isEmptyLabel_->setTextColor(ui::Color::whiteColor());

    localizeResources();
    addSubview(internalView_);
}

void UIGaleryControlForContainerContent::setGaleryControlTitle(const std::string& title)
{
    // Rated galleries have no title label, so their title is dropped.
    if (labelView_) labelView_->setText(title);
}

// Can be called repeatedly with the same value: the superview test prevents adding or removing the
// label twice. The text is asked for again at each empty report, so a changed reason shows.
// Without a delegate the label still appears, with the text it had.
void UIGaleryControlForContainerContent::setIsEmpty(bool empty)
{
    if (empty) {
        if (auto delegate = delegate_.lock())
            isEmptyLabel_->setText(delegate->textForEmptyReasonInGalery(representedContainerIndex_));
        if (isEmptyLabel_->superview() != internalView_.get()) internalView_->addSubview(isEmptyLabel_);
    } else if (isEmptyLabel_->superview() == internalView_.get()) {
        isEmptyLabel_->removeFromSuperview();
    }
    emptyContainer_ = empty;
}

void UIGaleryControlForContainerContent::reloadTableViewContent()
{
    tableView_->reloadTableData();
}

// Refreshes a cell in place, without a reload. The selection flag is ignored, and an index for
// which the table gives no view is passed over.
void UIGaleryControlForContainerContent::updateInfoForIndexIsSelected(
    const std::shared_ptr<BrowserViewModel>& info, int32_t index, bool)
{
    if (auto view = getViewForEntryAtIndex(index)) updateInfoForView(info, *view);
}

void UIGaleryControlForContainerContent::clearSelectionInTable()
{
    tableView_->resetCellSelection();
}

std::shared_ptr<ui::View> UIGaleryControlForContainerContent::getViewForEntryAtIndex(int32_t index) const
{
    // Checked before the cast, because -1 would turn into 4294967295 as an unsigned index.
    if (index < 0) return nullptr;
    return tableView_->viewAtIndex(uint32_t(index));
}

std::shared_ptr<ui::ImageView> UIGaleryControlForContainerContent::getPosterViewForEntryAtIndex(int32_t index) const
{
    auto view = getViewForEntryAtIndex(index);
    if (!view) return nullptr;
    auto* poster = view->viewWithTagAs<ui::ImageView>(kPosterTag);
    // The tag search gives a raw pointer; shared_from_this turns it into a share in the view's
    // ownership for the caller.
    return poster ? std::static_pointer_cast<ui::ImageView>(poster->shared_from_this()) : nullptr;
}

// When the builder calls this no delegate has been set yet, so the label stays without text;
// setIsEmpty supplies it when it is needed.
void UIGaleryControlForContainerContent::localizeResources()
{
    if (auto delegate = delegate_.lock())
        isEmptyLabel_->setText(delegate->textForEmptyReasonInGalery(representedContainerIndex_));
}

// Looks at direct subviews only, not at deeper levels, and returns the first gallery with that
// index, or null.
std::shared_ptr<UIGaleryControlForContainerContent> UIGaleryControlForContainerContent::findControlForContainerAtIndex(
    const ui::View& view, int32_t containerIndex)
{
    for (const auto& subview : view.subviews()) {
        auto gallery = std::dynamic_pointer_cast<UIGaleryControlForContainerContent>(subview);
        if (gallery && gallery->representedContainerIndex() == containerIndex) return gallery;
    }
    return nullptr;
}

// Builds a cell without content; clearCell and updateInfoForView later reach its parts by tag. A
// type not handled in the switch gets a bare cell, in which those searches find nothing.
std::shared_ptr<ui::View> UIGaleryControlForContainerContent::easyTableViewViewForRect(EasyTableView&, const Rect& rect)
{
    const float w = float(rect.width());
    const float h = float(rect.height());
    auto cell = ui::View::make(Rect(0, 0, w, h));
    cell->setBackgroundColor(ui::Color::clearColor());
    // In a cell smaller than the poster the offsets below turn negative, and the poster's
    // overhanging edges are cut off here.
    cell->setClipsToBounds(true);
    const float d = (w - float(kPosterWidth)) / 2;
    // The star strip is taken off first and the poster centred in the rest. In a rated cell 44
    // higher than the poster, e is (44 - 24) / 2 = 10 and the poster starts at g = 34, leaving 10
    // below it. In the other types g equals e.
    const float e = (h - float(extraSpaceOnTop_) - float(kPosterHeight)) / 2;
    const float g = e + float(extraSpaceOnTop_);
    const float x = d + 5;
    const Rect posterFrame(d, g, kPosterWidth, kPosterHeight);

    switch (galeryType_) {
    case kGaleryTypeTitledPosters:
    case kGaleryTypeRatedPosters: {
        if (galeryType_ == kGaleryTypeRatedPosters) {
            auto stars = ui::View::make(Rect(0, 0, w, g));
            stars->setBackgroundColor(ui::Color::clearColor());
            stars->setTag(kStarRowTag);
            // Five stars of 24 take 120, centred in the cell: in a cell 200 wide they start at 40,
            // 64, 88, 112 and 136. Their tags run on from kFirstStarTag, and clearCell and
            // updateInfoForView count on that sequence.
            for (int k = 0; k < kStarCount; ++k)
                stars->addSubview(cellImage(
                    Rect((w - float(kStarWidth * kStarCount)) / 2 + float(kStarWidth) * float(k), 0, kStarWidth, g),
                    kFirstStarTag + k));
            cell->addSubview(stars);
        }
        cell->addSubview(cellImage(posterFrame, kPosterTag));
        cell->addSubview(cellLabel(Rect(x, g + 118, kLabelWidth, 118), 3, kTitleTag));
        // Added after the poster and title so that it lies over both.
        cell->addSubview(unplayableOverlay(posterFrame));
        break;
    }
    case kGaleryTypeProgrammes:
        cell->addSubview(cellImage(posterFrame, kPosterTag));
        // The logo shares its area with the channel name below; filling the cell sets one or the
        // other. The four labels stack without gaps from the poster's top, at 0, 79, 157 and 196,
        // ending at 235.
        cell->addSubview(cellImage(Rect(d + 38.5f, g + 14.5f, 88, 50), kChannelLogoTag));
        cell->addSubview(cellLabel(Rect(x, g, kLabelWidth, 79), 3, kChannelNameTag));
        cell->addSubview(cellLabel(Rect(x, g + 79, kLabelWidth, 78), 3, kProgrammeTitleTag));
        cell->addSubview(cellLabel(Rect(x, g + 157, kLabelWidth, 39), 1, kOnTextTag));
        cell->addSubview(cellLabel(Rect(x, g + 196, kLabelWidth, 39), 1, kWhenTag));
        cell->addSubview(unplayableOverlay(posterFrame));
        break;
    default:
        break;
    }
    return cell;
}

void UIGaleryControlForContainerContent::clearCell(ui::View& view)
{
    if (auto* overlay = view.viewWithTag(kUnplayableOverlayTag)) overlay->setHidden(true);
    switch (galeryType_) {
    case kGaleryTypeTitledPosters:
    case kGaleryTypeRatedPosters:
        setImage(view, kPosterTag, {});
        setLabel(view, kTitleTag, {}, false);
        // A reused cell must not keep the stars of the entry it showed before.
        if (auto* stars = view.viewWithTag(kStarRowTag)) {
            stars->setHidden(true);
            for (int k = 0; k < kStarCount; ++k)
                setImage(view, kFirstStarTag + k, {});
        }
        break;
    case kGaleryTypeProgrammes:
        setImage(view, kChannelLogoTag, {});
        for (int64_t tag : { kChannelNameTag, kProgrammeTitleTag, kOnTextTag, kWhenTag })
            setLabel(view, tag, {}, false);
        break;
    default:
        break;
    }
}

void UIGaleryControlForContainerContent::updateInfoForView(
    const std::shared_ptr<BrowserViewModel>& info, ui::View& view)
{
    // Clearing first matters because the branches below don't write every part: a programme with a
    // logo leaves the channel name alone, and the star code can return early. What they skip would
    // otherwise still show the previous entry.
    clearCell(view);
    if (!info) return;
    auto delegate = delegate_.lock();

    // The delegate is asked only about entries that offer both access and parental control
    // information; others count as unrestricted, as does everything when there is no delegate. A
    // restricted entry never gets the unplayable overlay.
    const bool restricted = dynamic_cast<const ContentAccessInfoProtocol*>(info.get())
        && dynamic_cast<const ContentParentalControlProtocol*>(info.get()) && delegate
        && delegate->isContentRestrictedForCurrentUser(info);
    const auto titleOr = [](const std::optional<std::string>& title) {
        return title ? screenText(*title) : localized("SEARCH_NO_TITLE");
    };
    auto* overlay = view.viewWithTag(kUnplayableOverlayTag);

    const bool isAsset = dynamic_cast<const VODAssetBrowserEntryInfo*>(info.get()) != nullptr;
    const bool isBundle = dynamic_cast<const VODBundleBrowserEntryInfo*>(info.get()) != nullptr;
    const bool isCategory = dynamic_cast<const VODCategoryBrowserEntryInfo*>(info.get()) != nullptr;
    if (isAsset || isBundle || isCategory) {
        // An entry that gives no playable type counts as playable. One that does needs the
        // delegate's word, so without a delegate it counts as unplayable.
        bool playable = true;
        if (dynamic_cast<const ContentPlayableTypeProtocol*>(info.get()))
            playable = delegate && delegate->isContentTechnicallyPlayable(info);
        const auto* poster = dynamic_cast<const ContentPosterProtocol*>(info.get());
        std::optional<graphics::Image> image = poster ? poster->posterImage() : std::nullopt;
        // The title is left out when the provider supplied the poster, except for a category with
        // no picture, which keeps its title over the default one. This must be worked out before
        // the default picture is filled in, as afterwards the image is never missing.
        const bool showTitle = !(poster && poster->posterIsCollectedFromProvider()) || (isCategory && !image);
        if (!image) image = applicationImage(isCategory ? "Poster_default_subcategory" : "Poster_default_vod");

        if (overlay) overlay->setHidden(!(!isCategory && !restricted && !playable));
        setImage(view, kPosterTag, *image);
        setLabel(view, kTitleTag, showTitle ? titleOr(info->title()) : std::string(), showTitle);

        if (galeryType_ != kGaleryTypeRatedPosters) return;
        auto* stars = view.viewWithTag(kStarRowTag);
        const auto* recommendation = dynamic_cast<const ContentRecommendationsProtocol*>(info.get());
        if (!stars) return;
        // Without a defined recommendation the whole row is hidden. With one but no rating text,
        // the row is shown with the blank images clearCell left in it.
        if (!recommendation || !recommendation->isRecommendationsDefined()) {
            stars->setHidden(true);
            return;
        }
        stars->setHidden(false);
        const auto text = recommendation->recommendedRating();
        if (!text) return;
        // A rating that is no number counts as none at all: five empty stars.
        const double rating = platform::parseWireReal(*text).value_or(0);
        // Star positions count from 1 for the rating but the tags from 0, hence the - 1.
        for (int k = 1; k <= kStarCount; ++k)
            setImage(view, kFirstStarTag + k - 1, applicationImage(starImageName(rating, k)));
        return;
    }

    if (auto* programme = dynamic_cast<const EPGProgramBrowserEntryInfo*>(info.get())) {
        const platform::Date now { platform::Clock::current().now() };
        const auto start = programme->startDate();
        const auto end = programme->endDate();
        // Both ends count as on air: a programme from 20:00 to 21:00 still is at exactly 21:00. If
        // either time is missing it is never on air.
        const bool onAir = start && end && !(now > *end) && !(now < *start);
        const auto channel = programme->channelInfo();
        // Playability is judged by the channel, not the programme; a programme without a channel
        // is unplayable.
        const bool playable = channel && delegate && delegate->isContentTechnicallyPlayable(channel);
        // Date, joining word and time, as in a day, "at" and an hour; it stays empty when the
        // start is unknown.
        std::string when;
        if (start)
            when = dateFormatter_.format(*start) + " " + localized("SEARCH_EPG_AT_STR") + " "
                + timeFormatter_.format(*start);
        const auto* channelPoster = channel ? dynamic_cast<const ContentPosterProtocol*>(channel.get()) : nullptr;
        const std::optional<graphics::Image> logo = channelPoster ? channelPoster->posterImage() : std::nullopt;
        const auto channelTitle = channel ? channel->title() : std::nullopt;

        // The overlay needs the programme to be running now, so one still to come or already over
        // doesn't get it, whatever its channel.
        if (overlay) overlay->setHidden(!(onAir && !restricted && !playable));
        setImage(view, kPosterTag, applicationImage("search_epg"));
        // The name stands in for a missing logo and is blank if the channel has no title, whereas
        // a programme without a title gets the SEARCH_NO_TITLE text.
        if (logo)
            setImage(view, kChannelLogoTag, *logo);
        else
            setLabel(view, kChannelNameTag, channelTitle ? screenText(*channelTitle) : std::string(), true);
        setLabel(view, kProgrammeTitleTag, titleOr(programme->title()), true);
        setLabel(view, kOnTextTag, localized("SEARCH_EPG_ON_STR"), true);
        setLabel(view, kWhenTag, when, true);
    }
}

void UIGaleryControlForContainerContent::easyTableViewSetDataForViewForIndex(
    EasyTableView&, ui::View* view, uint32_t index)
{
    // With no delegate the cell is left as it is; with a delegate that has no entry for the index
    // it is cleared.
    auto delegate = delegate_.lock();
    if (!delegate || !view) return;
    auto info = delegate->infoForObjectAtPosition(int32_t(index), *this);
    if (info)
        updateInfoForView(info, *view);
    else
        clearCell(*view);
}

void UIGaleryControlForContainerContent::easyTableViewClearDataForView(EasyTableView&, ui::View& view)
{
    clearCell(view);
}

// Counting also switches the empty message, so the label follows each count the table asks for.
// Zero shows the message; a negative count gives no cells and no message. Without a delegate the
// message is left as it was.
uint32_t UIGaleryControlForContainerContent::numberOfCellsForEasyTableView(EasyTableView&)
{
    auto delegate = delegate_.lock();
    if (!delegate) return 0;
    const int32_t count = delegate->countOfCurrentObjectsInsideTheContainer(*this);
    setIsEmpty(count == 0);
    return count > 0 ? uint32_t(count) : 0;
}

void UIGaleryControlForContainerContent::easyTableViewSelectedViewAtIndexDeselectedView(
    EasyTableView&, ui::View*, uint32_t index, ui::View*)
{
    if (auto delegate = delegate_.lock()) delegate->inContainerAtIndex(representedContainerIndex_, int32_t(index));
}

// Reports the same as a first selection, so choosing the selected entry again reaches the delegate
// too.
void UIGaleryControlForContainerContent::easyTableViewReselectedViewAtIndex(EasyTableView&, ui::View*, uint32_t index)
{
    if (auto delegate = delegate_.lock()) delegate->inContainerAtIndex(representedContainerIndex_, int32_t(index));
}
