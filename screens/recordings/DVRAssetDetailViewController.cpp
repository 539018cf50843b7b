/*
 * Builds the popover's views in code and fills them from one recording entry. Setup stores the
 * entry and the weak delegates and starts observing; loadView creates empty views, and
 * refreshUIWithDetailInfo writes the contents. The view's appearance, a language change and a
 * parental status change all end in that same refresh, so texts, restriction and button state are
 * worked out afresh together. Pressing the button hands the stored entry to the detail delegate
 * and then asks the presenter to close.
 */
#include "screens/recordings/DVRAssetDetailViewController.h"

#include <cctype>

#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/DVRAssetDetailEntryInfo.h"
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "platform/MainThread.h"
#include "screens/common/PresentingControllerProtocol.h"
#include "screens/details/DetailTextFormatter.h"
#include "screens/recordings/RecordingsArtwork.h"
#include "screens/recordings/RecordingsLocalized.h"
#include "shell/AppDelegateProtocol.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextView.h"

namespace {

using Layout = DVRAssetDetailViewControllerLayout;

constexpr const char* kApplicationLanguageChangedNotification = "ApplicationLanguageChanged";

// Makes a one-line label on a clear background that cuts long text at its end. The title raises
// the line count to two afterwards.
std::shared_ptr<ui::Label> line(const graphics::Rect& frame, const ui::Font& font, const graphics::Color& colour)
{
    auto label = ui::View::make<ui::Label>(frame);
    label->setBackgroundColor(graphics::Color::clearColor());
    label->setFont(font);
    label->setTextColor(colour);
    label->setNumberOfLines(1);
    label->setLineBreakMode(ui::LineBreakMode::TruncateTail);
    return label;
}

bool hasText(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

}  // namespace

std::shared_ptr<DVRAssetDetailViewController> DVRAssetDetailViewController::dvrAssetDetailViewController()
{
    // Shared ownership is required: setup and the button action call shared_from_this, which
    // throws std::bad_weak_ptr on an object no shared_ptr owns.
    return std::make_shared<DVRAssetDetailViewController>();
}

DVRAssetDetailViewController::~DVRAssetDetailViewController()
{
    // The button's handler captures a raw this, and the accessors hand out shared pointers to the
    // views, so a press after destruction would otherwise reach a dead controller. The button is
    // null if the view was never loaded.
    if (playButton_) playButton_->removeTarget(this);  // the view may outlive this controller
    languageToken_.reset();
    parentalToken_.reset();
    delegate_.reset();
}

// Draws nothing itself; the entry appears with the next refresh. It must run before viewDidAppear,
// which would otherwise find no entry and hide the contents. The application used for the
// restriction and playback checks comes from ui::Application, while detailDelegate answers the
// play rule, so the two may be different objects.
void DVRAssetDetailViewController::setupWithDVRAsset(std::shared_ptr<DVRAssetDetailEntryInfo> asset,
    std::weak_ptr<AppDelegateProtocol> detailDelegate, std::weak_ptr<PresentingControllerProtocol> presentationDelegate)
{
    appDelegate_ = std::dynamic_pointer_cast<AppDelegateProtocol>(ui::Application::shared().delegate());
    auto& center = platform::NotificationCenter::defaultCenter();
    // The observers capture a weak pointer so that a registration doesn't keep the controller
    // alive.
    std::weak_ptr<DVRAssetDetailViewController> weak
        = std::static_pointer_cast<DVRAssetDetailViewController>(shared_from_this());
    languageToken_ = center.addObserver(
        kApplicationLanguageChangedNotification, nullptr, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) QNLocalization::applicationLanguageChanged(self, notification);
        });
    parentalToken_ = center.addObserver(
        kParentalStatusForDeviceChangedNotification, nullptr, [weak](const platform::Notification&) {
            // The refresh is passed to the main thread, and the weak pointer is locked only there.
            // If the controller is gone by then, the block does nothing.
            platform::onMainThread([weak] {
                if (auto self = weak.lock()) self->deviceParentalStatusChanged();
            });
        });
    delegate_ = std::move(detailDelegate);
    presentingDelegate_ = std::move(presentationDelegate);
    dvrAssetDetailInfo_ = std::move(asset);
}

void DVRAssetDetailViewController::loadView()
{
    const graphics::Color white { 1, 1, 1, 1 };
    const graphics::Color grey { 0.78, 0.78, 0.8, 1 };
    auto root = ui::View::make(Layout::view);
    root->setBackgroundColor(graphics::Color { 0.12, 0.12, 0.14, 1 });
    containerView_ = ui::View::make(Layout::containerView);
    assetPosterView_ = ui::View::make<ui::ImageView>(Layout::assetPosterView);
    assetPosterView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    assetTitle_ = line(Layout::assetTitle, ui::Font::named("Arial-BoldMT", 20), white);
    assetTitle_->setNumberOfLines(2);
    assetRaiting_ = line(Layout::assetRaiting, ui::Font::named("Arial", 14), grey);
    assetDuration_ = line(Layout::assetDuration, ui::Font::named("Arial", 14), grey);
    assetGenres_ = line(Layout::assetGenres, ui::Font::named("Arial", 14), grey);
    // These two share the description's area (it starts at y 106, they span 102 to 146), so
    // showing them would print over its text.
    assetDuration_->setHidden(true);
    assetGenres_->setHidden(true);
    assetDescription_ = ui::View::make<ui::TextView>(Layout::assetDescription);
    assetDescription_->setFont(ui::Font::named("Arial", 14));
    assetDescription_->setTextColor(white);
    assetDescription_->setBackgroundColor(graphics::Color::clearColor());
    playButton_ = ui::View::make<ui::Button>(Layout::playButton);
    playButton_->setCornerRadius(6);
    playButton_->setTitleColor(white);
    playButton_->titleLabel().setFont(ui::Font::named("Arial-BoldMT", 18));
    // The first argument is the key under which the destructor removes this handler.
    playButton_->addTarget(this, ui::ControlEventTouchUpInside, [this](ui::Control&) { playButtonPressed(); });
    for (const std::shared_ptr<ui::View>& view : std::initializer_list<std::shared_ptr<ui::View>> { assetPosterView_,
             assetTitle_, assetRaiting_, assetDuration_, assetGenres_, assetDescription_, playButton_ })
        containerView_->addSubview(view);
    root->addSubview(containerView_);
    setView(root);
}

void DVRAssetDetailViewController::viewDidLoad()
{
    // Equal to the size of Layout::view; change the two together.
    setContentSizeForViewInPopover({ 600, 370 });
    // The watch and resume texts shrink to the button's width rather than being cut.
    playButton_->titleLabel().setAdjustsFontSizeToFitWidth(true);
    playButton_->titleLabel().setMinimumFontSize(14);
}

void DVRAssetDetailViewController::viewDidAppear(bool)
{
    refreshUIWithDetailInfo(dvrAssetDetailInfo_);
}

void DVRAssetDetailViewController::localizeResources()
{
    // The localised texts are looked up during the refresh, so running it again is enough to
    // switch the language.
    refreshUIWithDetailInfo(dvrAssetDetailInfo_);
}

void DVRAssetDetailViewController::deviceParentalStatusChanged()
{
    refreshUIWithDetailInfo(dvrAssetDetailInfo_);
}

bool DVRAssetDetailViewController::isPlayablePath(const std::optional<std::string>& path)
{
    if (!path) return false;
    const auto schemeEnd = path->find("://");
    if (schemeEnd == std::string::npos) return false;
    std::string scheme = path->substr(0, schemeEnd);
    // std::tolower needs a value in the unsigned char range; a plain char may be negative for
    // bytes above 0x7f.
    for (char& c : scheme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    const std::string rest = path->substr(schemeEnd + 3);
    if (rest.empty() || rest.front() == '/') return false;  // no host
    // The cast keeps bytes from 0x80 up, such as UTF-8 text, from comparing as negative and being
    // refused as control characters.
    for (char c : *path)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

// Draws the given entry without storing it; the refreshes for appearance, language and parental
// status use the one from setup.
void DVRAssetDetailViewController::refreshUIWithDetailInfo(std::shared_ptr<DVRAssetDetailEntryInfo> asset)
{
    if (!platform::isMainThread()) {
        // The strong pointer keeps the controller alive until the block has run. Because the
        // caller waits, it must not hold a lock that the main thread needs meanwhile.
        auto self = std::static_pointer_cast<DVRAssetDetailViewController>(shared_from_this());
        platform::onMainThread([self, asset] { self->refreshUIWithDetailInfo(asset); }, platform::Wait::Yes);
        return;
    }
    view();  // the outlets exist from here on
    // With no entry the whole container is hidden, leaving only the root's background. The next
    // refresh with an entry shows it again.
    if (!asset) {
        containerView_->setHidden(true);
        return;
    }
    auto app = appDelegate_.lock();

    std::shared_ptr<DVRAssetDetailEntryInfo> shown = asset;
    if (app && app->isContentRestrictedForCurrentUser(asset)) {
        const std::string restricted = recordingsLocalized("PARENTAL_RESTRICTION_TXT");
        auto manipulator = ParentalRestrictionManipulator::restrictionManipulatorWithImage(
            RecordingsArtwork::imageNamed("Poster_parental"), restricted, restricted);
        // The restriction goes onto a copy, because the entry itself is shared with the caller and
        // is the one later handed over for playing.
        shown = asset->copy();
        shown->applyRestrictionManipulator(*manipulator);
    }

    containerView_->setHidden(false);
    playButton_->setHidden(false);
    // Starts from the disabled state, so nothing remains from the entry drawn before. Only the
    // check at the end enables the button.
    setPlayButtonEnabled(false);
    playButton_->setTitle(recordingsLocalized("WATCH_NOW"), ui::ControlStateNormal);

    // A recording has no poster of its own (the parental picture is not shown either).
    assetPosterView_->setImage(RecordingsArtwork::imageNamed("Poster_default_vod"));

    assetTitle_->setText(DetailTextFormatter::titleText(*shown, DetailTextScreen::RecordedAsset).value_or(""));
    assetRaiting_->setText(DetailTextFormatter::ratingLine(*shown, false).value_or(""));
    assetDescription_->setText(DetailTextFormatter::descriptionText(*shown, DetailTextScreen::RecordedAsset));

    // The player plays http and https only: any other path would only end in its error message.
    auto delegate = delegate_.lock();
    // The order matters: app and delegate are tested for null before they are called. The play
    // rule and the path are asked of the entry as shown, which is the restricted copy when
    // parental control applies.
    const bool playable = app && app->featurePlaybackIsOn() && delegate
        && delegate->canEnablePlayButtonForDVRAsset(shown) && hasText(shown->pathToPlayableResource())
        && isPlayablePath(shown->pathToPlayableResource());
    if (playable) {
        // Any position other than zero counts as started and offers to resume.
        playButton_->setTitle(
            recordingsLocalized(shown->playbackPosition() != 0 ? "RESUME_PLAY" : "WATCH_NOW"), ui::ControlStateNormal);
        setPlayButtonEnabled(true);
    }
}

void DVRAssetDetailViewController::setPlayButtonEnabled(bool enabled)
{
    playButton_->setEnabled(enabled);
    // Greyed out when it cannot play, so it does not invite a press.
    playButton_->setBackgroundColor(
        enabled ? graphics::Color { 0.16, 0.42, 0.78, 1 } : graphics::Color { 0.27, 0.28, 0.32, 1 });
}

void DVRAssetDetailViewController::playButtonPressed()
{
    auto self = shared_from_this();  // the presenter may release this controller
    // Playing comes before closing, since closing may lead to this controller being released.
    // Either step is skipped if its receiver no longer exists.
    if (auto delegate = delegate_.lock()) delegate->playContentForDVRAsset(dvrAssetDetailInfo_);
    if (auto presenter = presentingDelegate_.lock()) presenter->requestDissmisOfViewController(*this);
}

void DVRAssetDetailViewController::uninitializeController()
{
    // Dropping the tokens ends both observations while the controller may live on. A parental
    // refresh already passed to the main thread can still run.
    languageToken_.reset();
    parentalToken_.reset();
}
