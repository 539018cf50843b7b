/*
 * Shows the details of one content item in a panel: a title, a few optional lines and a
 * description. A start notification brings the item, updateDetailInfo stores it on the main
 * thread, and refreshUIControlls redraws the labels from it; the view then places the visible
 * lines. The factory builds the views before it subscribes, and the callbacks hold the panel
 * weakly, so a notification neither meets missing labels nor keeps the panel alive.
 */
#include "shell/SharedDetailInfoController.h"

#include <cmath>
#include <cstdint>

#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/BrowserEntryTimeFrameProtocol.h"
#include "browsing/viewmodels/BrowserViewModel.h"
#include "browsing/viewmodels/ContentDetailInfoProtocol.h"
#include "browsing/viewmodels/ContentDurationProtocol.h"
#include "browsing/viewmodels/ContentParentalControlProtocol.h"
#include "browsing/viewmodels/ContentPurchasableProtocol.h"
#include "browsing/viewmodels/ContentReleaseInfoProtocol.h"
#include "browsing/viewmodels/DetailEntryInfoCastAndDirectedByProtocol.h"
#include "browsing/viewmodels/EPGProgramDetailEntryInfo.h"
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "browsing/viewmodels/PlaybackNotifications.h"
#include "platform/DateFormat.h"
#include "platform/MainThread.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/Localized.h"
#include "shell/ScreenText.h"
#include "ui/Label.h"
#include "ui/TextView.h"

namespace {

constexpr const char* kApplicationLanguageChangedNotification = "ApplicationLanguageChanged";

// The panel's root view: the inner view fills it; inside, the title, then the visible detail
// lines one under the other (a hidden line leaves no gap), then the description in what is left.
class SharedDetailInfoView : public ui::View {
public:
    static constexpr double kInset = 12;
    static constexpr double kTitleHeight = 28;
    static constexpr double kLineHeight = 20;
    static constexpr double kGap = 6;

    using ui::View::View;

    // These must all be set before the first layout pass, which uses them without a check. The
    // order of lines is their order on screen, from top to bottom.
    std::shared_ptr<ui::View> inner;
    std::shared_ptr<ui::Label> title;
    std::vector<std::shared_ptr<ui::Label>> lines;
    std::shared_ptr<ui::TextView> text;

    // In a panel of 320 by 297 the width is 320 - 24 = 296. The title starts at 12 and the lines
    // at 12 + 28 + 6 = 46; with all five visible they end at 146 and the description starts at
    // 152. With all five hidden it moves up to 52.
    void layoutSubviews() override
    {
        const ui::Rect bounds = this->bounds();
        inner->setFrame(ui::Rect(0, 0, bounds.size.width, bounds.size.height));
        // A panel narrower than the two insets, under 24 points, gets width 0 and not a negative
        // one.
        const double width = std::max(0.0, bounds.size.width - 2 * kInset);
        double y = kInset;
        title->setFrame(ui::Rect(kInset, y, width, kTitleHeight));
        y += kTitleHeight + kGap;
        for (const auto& line : lines) {
            if (line->isHidden()) continue;
            line->setFrame(ui::Rect(kInset, y, width, kLineHeight));
            y += kLineHeight;
        }
        y += kGap;
        // The text view insets its text itself: let its text line up with the labels.
        const double inset = ui::TextView::kTextInset;
        // The frame is moved left by the text view's own inset and widened by twice that, so the
        // text itself begins at 12 and is as wide as the labels. The height is held at 0 when the
        // lines have used up the panel.
        text->setFrame(
            ui::Rect(kInset - inset, y, width + 2 * inset, std::max(0.0, bounds.size.height - y - kInset + inset)));
    }
};

// Keeps to a single line cut at its tail, because the layout gives each row a fixed height and
// longer text would not fit.
std::shared_ptr<ui::Label> makeLine(double size, bool bold, const ui::Color& colour)
{
    auto label = ui::View::make<ui::Label>();
    label->setFont(bold ? ui::Font::boldSystemFont(size) : ui::Font::systemFont(size));
    label->setTextColor(colour);
    label->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    label->setNumberOfLines(1);
    return label;
}

}  // namespace

// The subscription needs weak_from_this, which yields an empty pointer until a shared_ptr owns the
// object. That is why it happens here, after construction, and not in the constructor.
std::shared_ptr<SharedDetailInfoController> SharedDetailInfoController::sharedDetailInfoController(
    std::weak_ptr<AppDelegateProtocol> appDelegate)
{
    std::shared_ptr<SharedDetailInfoController> panel(new SharedDetailInfoController(std::move(appDelegate)));
    panel->loadSharedDetailInfoView();
    panel->observe();
    return panel;
}

SharedDetailInfoController::SharedDetailInfoController(std::weak_ptr<AppDelegateProtocol> appDelegate)
    : appDelegate_(std::move(appDelegate))
{
}

// The observers go first, so no further notification arrives during the teardown. A superview may
// hold its own reference to the view, so the view has to be taken out explicitly or it would stay
// on screen without its controller.
SharedDetailInfoController::~SharedDetailInfoController()
{
    startToken_.reset();
    languageToken_.reset();
    parentalToken_.reset();
    appDelegate_.reset();
    if (view_) view_->removeFromSuperview();
}

void SharedDetailInfoController::loadSharedDetailInfoView()
{
    const ui::Color white { 1, 1, 1, 1 };
    const ui::Color grey { 0.78, 0.78, 0.8, 1 };
    auto root = ui::View::make<SharedDetailInfoView>(ui::Rect(0, 0, 320, 297));
    root->setClipsToBounds(true);
    root->inner = ui::View::make();
    root->inner->setBackgroundColor(ui::Color { 0.12, 0.12, 0.14, 1 });
    root->addSubview(root->inner);

    contentTitle_ = makeLine(20, true, white);
    startDate_ = makeLine(14, false, grey);
    duration_ = makeLine(14, false, grey);
    price_ = makeLine(14, false, grey);
    releaseYear_ = makeLine(14, false, grey);
    raiting_ = makeLine(14, false, grey);
    detailInfo_ = ui::View::make<ui::TextView>();
    detailInfo_->setFont(ui::Font::systemFont(14));
    detailInfo_->setTextColor(white);
    detailInfo_->setBackgroundColor(ui::Color::clearColor());

    root->title = contentTitle_;
    // The labels are shared: the controller writes their text and hidden state, and the root view
    // reads the hidden state when it places them.
    root->lines = { startDate_, duration_, price_, releaseYear_, raiting_ };
    root->text = detailInfo_;
    root->inner->addSubview(contentTitle_);
    for (const auto& line : root->lines)
        root->inner->addSubview(line);
    root->inner->addSubview(detailInfo_);

    view_ = root;
    detailInfoView_ = root->inner;
    view_->setNeedsLayout();
}

// Each callback locks a weak pointer first and does nothing once the panel has gone. Capturing a
// shared pointer here would keep the panel alive through its own subscriptions.
void SharedDetailInfoController::observe()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<SharedDetailInfoController> weak = weak_from_this();
    startToken_ = center.addObserver(
        std::string(kStartPlaybackNotification), nullptr, [weak](const platform::Notification& notification) {
            auto self = weak.lock();
            if (!self) return;
            std::shared_ptr<BrowserViewModel> item;
            // Reads the item meant for description, under a key separate from the playable one. If
            // the notification has none, the item stays null and the update below empties the
            // panel.
            if (const platform::ObjectRef* ref
                = notification.userInfo[std::string(kStartPlaybackNotification_DescriptionConntent)].object())
                item = ref->get<BrowserViewModel>();
            self->updateDetailInfo(std::move(item));
        });
    languageToken_ = center.addObserver(
        kApplicationLanguageChangedNotification, nullptr, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) QNLocalization::applicationLanguageChanged(self, notification);
        });
    parentalToken_ = center.addObserver(
        kParentalStatusForDeviceChangedNotification, nullptr, [weak](const platform::Notification&) {
            // The views are touched on the main thread only, whichever thread posts.
            platform::onMainThread([weak] {
                if (auto self = weak.lock()) self->deviceParentalStatusChanged();
            });
        });
}

// A call from another thread posts itself to the main thread and returns at once, so the panel may
// still show the old item at that point. The item travels with the posted call, but the panel is
// held weakly, so the update is dropped if the panel goes first. A null item clears the panel.
void SharedDetailInfoController::updateDetailInfo(std::shared_ptr<BrowserViewModel> detailInfo)
{
    if (!platform::isMainThread()) {
        std::weak_ptr<SharedDetailInfoController> weak = weak_from_this();
        // The lambda must be mutable, because it moves the captured item on when it runs; a const
        // capture would be copied.
        platform::onMainThread([weak, detailInfo = std::move(detailInfo)]() mutable {
            if (auto self = weak.lock()) self->updateDetailInfo(std::move(detailInfo));
        });
        return;
    }
    detailInfoToShow_ = std::move(detailInfo);
    refreshUIControlls();
}

// Whole minutes are shown and leftover seconds are dropped: 5400 gives 1 hour and 30 minutes in
// the short units, 2700 gives 45 minutes, 7200 gives 2 with the full word for hours, and 3600
// gives the separate text for one hour. Less than a minute gives an empty string.
std::string SharedDetailInfoController::durationText(double seconds)
{
    const auto total = static_cast<int64_t>(std::trunc(seconds));
    const int64_t minutes = (total / 60) % 60;
    const int64_t hours = total / 3600;
    if (minutes != 0 && hours != 0)
        return std::to_string(hours) + " " + localized("HOURS_AS_STRING_SHORT") + ", " + std::to_string(minutes)
            + " " + localized("MINUTES_AS_STRING_SHORT");
    if (minutes != 0) return std::to_string(minutes) + " " + localized("MINUTES_AS_STRING_SHORT");
    // Reached only when the minutes are 0, so the full word is used for whole hours alone.
    if (hours >= 2) return std::to_string(hours) + " " + localized("HOURS_AS_STRING_FULL");
    if (hours == 1) return localized("ONE_HOUR_AS_STRING");
    return {};
}

// Redraws everything from the stored item and can be repeated at any time on the main thread. The
// optional parts depend on which interfaces the item implements: without the interface the line is
// hidden, while an interface that has no value leaves the line visible but empty.
void SharedDetailInfoController::refreshUIControlls()
{
    // Emptied first, because the code below sets a text only when it has a value; otherwise the
    // previous item's price or year would remain.
    for (const auto& label : { contentTitle_, startDate_, duration_, price_, releaseYear_, raiting_ })
        label->setText({});
    detailInfo_->setText({});
    if (!detailInfoToShow_) return;

    // The same localized text is passed for both text arguments, and no image is given.
    const std::string restrictedText = localized("PARENTAL_RESTRICTION_TXT");
    auto manipulator
        = ParentalRestrictionManipulator::restrictionManipulatorWithImage(std::nullopt, restrictedText, restrictedText);

    // A restricted item is drawn from a masked copy; the stored item keeps its texts.
    std::shared_ptr<BrowserViewModel> item = detailInfoToShow_;
    auto delegate = appDelegate_.lock();
    if (delegate && delegate->isContentRestrictedForCurrentUser(item)) {
        item = item->clone();
        item->applyRestrictionManipulator(*manipulator);
    }
    // Refers to the masked copy when there is one; item keeps that copy alive until the method
    // ends.
    const BrowserViewModel& d = *item;

    if (auto title = d.title()) contentTitle_->setText(screenText(*title));

    auto* timeFrame = dynamic_cast<const BrowserEntryTimeFrameProtocol*>(&d);
    if (timeFrame) {
        if (auto start = timeFrame->startDate()) {
            // Built anew on each refresh, so a locale or time zone set in the meantime is picked
            // up.
            auto format = platform::DateFormat::withTemplate("EMdjmmazzz", dateLocale_, dateTimeZone_);
            startDate_->setText(format.format(*start));
        }
    }
    startDate_->setHidden(!timeFrame);

    auto* duration = dynamic_cast<const ContentDurationProtocol*>(&d);
    if (duration) duration_->setText(localized("DURATION") + ": " + durationText(duration->duration()));
    duration_->setHidden(!duration);

    auto* purchasable = dynamic_cast<const ContentPurchasableProtocol*>(&d);
    if (purchasable) {
        if (auto price = purchasable->price()) price_->setText(screenText(*price));
    }
    price_->setHidden(!purchasable);

    auto* release = dynamic_cast<const ContentReleaseInfoProtocol*>(&d);
    if (release) {
        if (auto year = release->year()) releaseYear_->setText(localized("YEAR") + ": " + screenText(*year));
    }
    releaseYear_->setHidden(!release);

    if (auto* parental = dynamic_cast<const ContentParentalControlProtocol*>(&d)) {
        if (auto rating = parental->rating()) {
            std::string text = localized("RAITING") + ": " + screenText(*rating);
            const auto type = parental->ratingType();
            // The content flags apply to these two rating types alone. They are joined without
            // separators in a fixed order, so sex and violence together give the rating, a space
            // and the two localized flags run together.
            if (type && (*type == "TV" || *type == "CHANNEL_TV")) {
                text += " ";
                if (parental->sexRating()) text += localized("PARENTAL_FLAG_SEX");
                if (parental->languageRating()) text += localized("PARENTAL_FLAG_LANG");
                if (parental->violenceRating()) text += localized("PARENTAL_FLAG_VIOLENT");
                if (parental->suggestiveDialogRating()) text += localized("PARENTAL_FLAG_DIALOG");
                if (parental->fantasyViolenceRating()) text += localized("PARENTAL_FLAG_F_VIOLENT");
            }
            raiting_->setText(text);
        }
    }

    std::string description;
    if (auto* detail = dynamic_cast<const ContentDetailInfoProtocol*>(&d)) {
        auto text = detail->detailInfo();
        // A missing description is replaced by the localized text for no data. The line break
        // keeps the credits that may follow apart from it.
        description = (text ? screenText(*text) : localized("NO_DATA_AVAILABLE")) + "\n\r";
    }
    if (auto* credits = dynamic_cast<const DetailEntryInfoCastAndDirectedByProtocol*>(&d)) {
        // For a programme of this class the director is left out entirely, the text for missing
        // data included, and the cast follows directly.
        if (!dynamic_cast<const EPGProgramDetailEntryInfo*>(&d)) {
            if (auto director = credits->directedBy())
                description += localized("DIRECTED_BY") + ": " + screenText(*director) + "\n";
            else
                description += localized("NO_DATA_AVAILABLE");
        }
        if (auto cast = credits->cast())
            description += localized("CAST") + ": " + screenText(*cast);
        else
            description += localized("NO_DATA_AVAILABLE");
    }
    detailInfo_->setText(description);
    // Hiding or showing a line moves all that is below it, so the positions have to be worked out
    // again.
    view_->setNeedsLayout();
}

// Asks the stored item, not the masked copy used for drawing; the result is null when nothing is
// shown.
std::shared_ptr<AccessInfo> SharedDetailInfoController::accessInfoOfDetailInfoShown() const
{
    return detailInfoToShow_ ? detailInfoToShow_->accessInfo() : nullptr;
}

// Detaches the view so the caller can add it elsewhere. The controller keeps its own reference and
// goes on updating the same view.
std::shared_ptr<ui::View> SharedDetailInfoController::removeFromSupperViewAndGetView()
{
    view_->removeFromSuperview();
    return view_;
}

void SharedDetailInfoController::changeFrame(const ui::Rect& frame)
{
    view_->setFrame(frame);
    view_->setNeedsLayout();
}

// Stores the values without redrawing: a date already on screen changes at the next refresh.
void SharedDetailInfoController::setDateLocale(std::string locale, std::string timeZone)
{
    dateLocale_ = std::move(locale);
    dateTimeZone_ = std::move(timeZone);
}
