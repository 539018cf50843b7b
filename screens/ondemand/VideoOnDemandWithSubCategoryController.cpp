/*
 * Runs the on-demand screen: a strip of root categories, and under the chosen cell's control a
 * scroll view of poster rows. Browsers report through main-thread bridges to the delegate methods
 * here, which store the newest container info and create or reload rows; the rows then ask this
 * controller for counts, items and titles. The flag userAccessRecommendations_ decides whether the
 * recommendation browsers or the category browser is listened to and answers the rows. Choosing a
 * poster opens a detail popover or goes down into a category, and two arrays remember the way
 * back.
 */
#include "screens/ondemand/VideoOnDemandWithSubCategoryController.h"

#include <cmath>

#include "browsing/browsers/OnDemandRootContainerBrowser.h"
#include "browsing/browsers/VODRecommendationsContainerBrowser.h"
#include "browsing/composites/VODCategoryWithSubCategoryBrowser.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserRawImageSizeCatalog.h"
#include "browsing/viewmodels/BrowserRawImageSizeDescriptor.h"
#include "browsing/viewmodels/ContentContainerBrowserEntryInfo.h"
#include "browsing/viewmodels/ContentContainerBrowserInfo.h"
#include "browsing/viewmodels/ParentalRestrictionManipulator.h"
#include "browsing/viewmodels/VODAssetBrowserEntryInfo.h"
#include "browsing/viewmodels/VODBundleBrowserEntryInfo.h"
#include "browsing/viewmodels/VODCategoryBrowserEntryInfo.h"
#include "browsing/viewmodels/VODCategoryContainerBrowserInfo.h"
#include "client/theme/QVThemeManager.h"
#include "client/util/QVUtils.h"
#include "graphics/Font.h"
#include "platform/Log.h"
#include "screens/common/ScreenImage.h"
#include "screens/details/VodAssetDetailViewController.h"
#include "screens/details/VodBundleDetailViewController.h"
#include "screens/ondemand/VideoOnDemandWithSubCategoryViewLayout.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/Localized.h"
#include "shell/QVContentContainerBrowserMainThreadBridge.h"
#include "shell/ScreenText.h"
#include "shell/UIControlEasyTableWithQuickButtons.h"
#include "shell/UIGaleryControlForContainerContent.h"
#include "shell/VODCategoryWithSubCategoryBrowserMainThreadBridge.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/PopoverController.h"
#include "ui/ScrollView.h"
#include "ui/TableView.h"
#include "ui/View.h"

namespace {

constexpr const char* kLoginCompletedNotification = "LoginCompleted";
constexpr const char* kApplicationLanguageChangedNotification = "ApplicationLanguageChanged";

// localized-keys
constexpr const char* kRecommendedTitleKey = "RECOMMEND_CATEGORY_TITLE";
constexpr const char* kRelatedTitleKey = "RELATED_CATEGORY_TITLE";
constexpr const char* kErrorLoadingKey = "ERROR_LOADING_DATA_MSG";
constexpr const char* kEmptyKey = "IS_EMPTY";

// Drawn behind a strip cell whose branding and theme give no image.
const ui::Color kStripNormalColor { 0.16, 0.18, 0.23, 1 };
const ui::Color kStripSelectedColor { 0.12, 0.42, 0.78, 1 };

// Counts the entries of a category that are not sub-categories. A null info, or one of another
// container kind, fails the cast and gives 0, so callers can pass an info that has not arrived
// yet.
int32_t ownEntries(const std::shared_ptr<ContentContainerBrowserInfo>& info)
{
    auto category = std::dynamic_pointer_cast<VODCategoryContainerBrowserInfo>(info);
    return category ? category->nonSubCaterogyEntriesCount() : 0;
}

// Follows the same cast rule. The result also serves as an offset: entry indexes of a category
// count its sub-categories first, so subtracting this number gives the position in the category's
// own row.
int32_t subCategories(const std::shared_ptr<ContentContainerBrowserInfo>& info)
{
    auto category = std::dynamic_pointer_cast<VODCategoryContainerBrowserInfo>(info);
    return category ? category->subCaterogyEntriesCount() : 0;
}

// An absent or null image empties the view and shows the fallback colour. With an image the
// background is made clear, so that a colour from an earlier use of the cell does not show through
// transparent parts.
void setStripImage(ui::ImageView* view, const std::optional<graphics::Image>& image, const ui::Color& fallback)
{
    if (!view) return;
    const bool has = image && !image->isNull();
    view->setImage(has ? *image : graphics::Image());
    view->setBackgroundColor(has ? ui::Color::clearColor() : fallback);
}

}  // namespace

std::shared_ptr<VideoOnDemandWithSubCategoryController>
VideoOnDemandWithSubCategoryController::videoOnDemandWithSubCategoryController(
    std::shared_ptr<QVContentManager>, std::shared_ptr<AccessInfo> vodAccessInfo, std::shared_ptr<AccessInfo>)
{
    // The controller must be owned by a shared_ptr before the steps below, because
    // observeNotifications, setupWithExternalContent and setupRootCategoriesTable call
    // shared_from_this. The outlets are copied first for a similar reason: those methods use the
    // button and the two container views without a null check.
    std::shared_ptr<VideoOnDemandWithSubCategoryController> controller(new VideoOnDemandWithSubCategoryController());
    auto outlets = VideoOnDemandWithSubCategoryViewLayout::load();
    controller->rootCategoryView_ = outlets.rootCategoryView;
    controller->rootCategoriesBackgroundView_ = outlets.rootCategoriesBackgroundView;
    controller->categoryBackgroundView_ = outlets.categoryBackgroundView;
    controller->navigationPath_ = outlets.navigationPath;
    controller->upNavigationBtn_ = outlets.upNavigationBtn;
    controller->errorMsgLabel_ = outlets.errorMsgLabel;
    controller->vodCategoryContentView_ = outlets.vodCategoryContentView;
    controller->setUp(std::move(outlets.screen));
    controller->observeNotifications();
    controller->setupWithExternalContent(vodAccessInfo);
    controller->setupRootCategoriesTable();
    // -1 matches no cell, so the strip draws nothing as selected until a cell is chosen.
    controller->selectedRootCategoryIndex_ = -1;
    return controller;
}

VideoOnDemandWithSubCategoryController::VideoOnDemandWithSubCategoryController() = default;

// Covers a controller destroyed without uninitializeController. After that call the browser
// pointers are already null and their steps in letBrowsersGo are skipped.
VideoOnDemandWithSubCategoryController::~VideoOnDemandWithSubCategoryController()
{
    tokens_.clear();
    letBrowsersGo();
}

// Needs the outlets and a shared owner in place. The callbacks hold the controller weakly, so an
// observer neither keeps it alive nor calls into it once it is gone.
void VideoOnDemandWithSubCategoryController::observeNotifications()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<VideoOnDemandWithSubCategoryController> weakSelf
        = std::static_pointer_cast<VideoOnDemandWithSubCategoryController>(shared_from_this());
    tokens_.push_back(center.addObserver(kLoginCompletedNotification, nullptr,
        [weakSelf](const platform::Notification& n) {
            if (auto self = weakSelf.lock()) self->loginCompletedNotification(n);
        }));
    tokens_.push_back(center.addObserver(kApplicationLanguageChangedNotification, nullptr,
        [weakSelf](const platform::Notification& n) {
            if (auto self = weakSelf.lock())
                QNLocalization::applicationLanguageChanged(std::shared_ptr<QNLocalization>(self), n);
        }));
    tokens_.push_back(center.addObserver(kParentalStatusForDeviceChangedNotification, nullptr,
        [weakSelf](const platform::Notification&) {
            if (auto self = weakSelf.lock()) self->deviceParentalStatusChanged();
        }));
    upNavigationBtn_->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->upNavigationButtonPressed();
    });
}

// Registers one poster size for the three entry classes shown in the rows. The size is the
// poster's size in points times the display scale, cut to whole pixels: at a scale of 2, a width
// of 100 points would be asked for as 200.
std::shared_ptr<BrowserRawImageSizeCatalog>
VideoOnDemandWithSubCategoryController::defineCatalogForPostersInVODCategoryBrowser()
{
    const double scale = QVUtils::displayScale();
    auto descriptor = BrowserRawImageSizeDescriptor::browserRawImageDescriptorWithScale(float(scale),
        int32_t(UIGaleryControlForContainerContent::kPosterWidth * scale),
        int32_t(UIGaleryControlForContainerContent::kPosterHeight * scale));
    auto catalog = BrowserRawImageSizeCatalog::browserRawImageSizeCatalog();
    catalog->addDescriptor(descriptor, VODAssetBrowserEntryInfo::staticClass());
    catalog->addDescriptor(descriptor, VODBundleBrowserEntryInfo::staticClass());
    catalog->addDescriptor(descriptor, VODCategoryBrowserEntryInfo::staticClass());
    return catalog;
}

// Creates the browsers of the features that are switched on, each with a bridge that brings its
// reports back to this controller, and then the scroll view for the rows. The scroll view is made
// in every case, because the row methods dereference it even when there is nothing to browse.
void VideoOnDemandWithSubCategoryController::setupWithExternalContent(const std::shared_ptr<AccessInfo>& vodAccessInfo)
{
    vodAccessInfo_ = vodAccessInfo;
    parentalManipulator_ = makeParentalManipulator();
    auto app = appDelegate();
    recommendationsEnabled_ = app && app->featureRecommendIsOn();
    vodCatalogEnabled_ = app && app->featureVODIsOn();
    auto manager = app ? app->getQVContentManager() : nullptr;
    auto self = std::static_pointer_cast<VideoOnDemandWithSubCategoryController>(shared_from_this());

    // Without a content manager (no back office behind the application) nothing can be browsed.
    if (vodCatalogEnabled_ && manager) {
        // The bridge has to exist before the browser is initialized, since it is handed over as
        // the browser's delegate. It receives only a weak reference to the controller.
        rootBridge_ = std::make_shared<QVContentContainerBrowserMainThreadBridge>(
            std::weak_ptr<QVContentContainerBrowserDelegate>(self));
        onDemandRootBrowser_ = OnDemandRootContainerBrowser::onDemandRootContainerBrowser(manager);
        onDemandRootBrowser_->initializeContentContainer(rootBridge_, vodAccessInfo, std::string("ROOT VOD"));
        categoryBridge_ = std::make_shared<VODCategoryWithSubCategoryBrowserMainThreadBridge>(
            std::weak_ptr<VODCategoryWithSubCategoryBrowserDelegate>(self));
        vodCategoryBrowser_ = VODCategoryWithSubCategoryBrowser::vodCategoryWithSubCategoryBrowser(manager);
        // The category browser starts without a category. It gets one when a strip cell is
        // selected or when the user moves between levels.
        vodCategoryBrowser_->initializeBrowser(categoryBridge_, nullptr, std::nullopt);
        vodCategoryBrowser_->defineCatalogForBrowserObjects(defineCatalogForPostersInVODCategoryBrowser());
    }
    if (recommendationsEnabled_ && manager) {
        // The screen starts in recommendations mode, so reports of the category browser are
        // ignored until a root category is selected.
        userAccessRecommendations_ = true;
        // Builds one recommendation browser with its bridge. It starts on a null access info; the
        // real one is only stored in a member here and reaches the browser in
        // enterRecommendationsMode.
        auto make = [&](std::shared_ptr<QVContentContainerBrowserMainThreadBridge>& bridge, const char* title) {
            bridge = std::make_shared<QVContentContainerBrowserMainThreadBridge>(
                std::weak_ptr<QVContentContainerBrowserDelegate>(self));
            auto browser = VODRecommendationsContainerBrowser::vodRecommendationsContainerBrowser(manager);
            browser->initializeContentContainer(bridge, nullptr, std::string(title));
            browser->defineCatalogForBrowserObjects(defineCatalogForPostersInVODCategoryBrowser());
            return browser;
        };
        vodTopRecommendationsAccessInfo_ = app->getRecommendedVODAccessInfo();
        vodTopRecommendationsBrowser_ = make(topBridge_, "VOD RECOMMEND");
        vodRelatedRecommendationsAccessInfo_ = app->getRelatedVODAccessInfo();
        vodRelatedRecommendationsBrowser_ = make(relatedBridge_, "VOD RELATED");
    } else {
        // With recommendations on but no content manager the mode is still recommendations: the
        // strip shows its recommendations cell, and no browser stands behind it.
        userAccessRecommendations_ = recommendationsEnabled_;
    }

    vodCategoryContentSV_ = std::make_shared<ui::ScrollView>(
        ui::Rect(0, 0, vodCategoryContentView_->bounds().size.width, vodCategoryContentView_->bounds().size.height));
    vodCategoryContentSV_->setAutoresizingMask(ui::AutoresizingFlexibleHeight | ui::AutoresizingFlexibleWidth);
    vodCategoryContentSV_->setContentSize(ui::Size { vodCategoryContentSV_->bounds().size.width, 0 });
    vodCategoryContentSV_->setBackgroundColor(ui::Color::clearColor());
}

void VideoOnDemandWithSubCategoryController::setupRootCategoriesTable()
{
    const auto bounds = rootCategoryView_->bounds();
    rootCategoriesControl_ = UIControlEasyTableWithQuickButtons::initWithFrameNumberOfColumnsOfWidthExtraCells(
        ui::Rect(0, 0, bounds.size.width, bounds.size.height), 0, float(kRootCellWidth), 0);
    // The strip calls back through this delegate for its cells. Each callback compares the table
    // it is given with rootCategoriesControl_ and ignores any other one.
    rootCategoriesControl_->setDelegate(
        std::static_pointer_cast<VideoOnDemandWithSubCategoryController>(shared_from_this()));
    rootCategoriesControl_->tableView()->setBackgroundColor(ui::Color::clearColor());
    rootCategoriesControl_->setCellBackgroundColor(ui::Color::clearColor());
    rootCategoriesControl_->setAutoScroll(0);
    rootCategoriesControl_->setAutoSelectPosition(0);
    rootCategoriesControl_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
}

// Attaches the strip and the scroll view, which the factory has already made, to the loaded views.
// The default backgrounds are loaded before the strip reloads, because filling a cell falls back
// on them.
void VideoOnDemandWithSubCategoryController::viewDidLoad()
{
    rootCategoryNormalBg_ = screens::screenImage("bg_cat");
    rootCategorySelectedBg_ = screens::screenImage("bg_cat_selected");
    rootCategoryTopImg_.reset();
    rootCategoryView_->addSubview(rootCategoriesControl_);
    vodCategoryContentView_->addSubview(vodCategoryContentSV_);
    rootCategoriesControl_->reloadTableData();
}

// Only takes the strip out of the view tree. The object stays in its member, so a later
// viewDidLoad can attach it again.
void VideoOnDemandWithSubCategoryController::viewDidUnload()
{
    if (rootCategoriesControl_) rootCategoriesControl_->removeFromSuperview();
    dismissPopover(false);
}

void VideoOnDemandWithSubCategoryController::viewDidAppear(bool animated)
{
    ScreenController::viewDidAppear(animated);
}

void VideoOnDemandWithSubCategoryController::didReceiveMemoryWarning()
{
    platform::log("---------VideoOnDemandWithSubCategoryController didReceiveMemoryWarning---------");
    if (onDemandRootBrowser_) onDemandRootBrowser_->didReceiveMemoryWarning();
    if (vodCategoryBrowser_) vodCategoryBrowser_->didReceiveMemoryWarning();
    if (vodTopRecommendationsBrowser_) vodTopRecommendationsBrowser_->didReceiveMemoryWarning();
    if (vodRelatedRecommendationsBrowser_) vodRelatedRecommendationsBrowser_->didReceiveMemoryWarning();
}

// Disconnects all bridges before any browser is torn down, so that a report raised during the
// tear-down no longer reaches this controller. The null checks allow for features that were never
// set up and for a second call, which finds the browsers already reset.
void VideoOnDemandWithSubCategoryController::letBrowsersGo()
{
    for (auto* bridge : { rootBridge_.get(), topBridge_.get(), relatedBridge_.get() })
        if (bridge) bridge->disconnect();
    if (categoryBridge_) categoryBridge_->disconnect();
    if (vodCategoryBrowser_) vodCategoryBrowser_->uninitializeBrowser();
    if (onDemandRootBrowser_) onDemandRootBrowser_->uninitializeContentContainer();
    if (vodTopRecommendationsBrowser_) vodTopRecommendationsBrowser_->uninitializeContentContainer();
    if (vodRelatedRecommendationsBrowser_) vodRelatedRecommendationsBrowser_->uninitializeContentContainer();
    vodCategoryBrowser_.reset();
    onDemandRootBrowser_.reset();
    vodTopRecommendationsBrowser_.reset();
    vodRelatedRecommendationsBrowser_.reset();
}

// Ends the outside input first, by dropping the observers and closing the popover, and releases
// the browsers last. From then on the browser pointers are null, and methods that can still be
// called, such as the row answers, test for that.
void VideoOnDemandWithSubCategoryController::uninitializeController()
{
    tokens_.clear();
    closeDetailPopover();
    ScreenController::uninitializeController();
    letBrowsersGo();
}

void VideoOnDemandWithSubCategoryController::localizeResources()
{
    errorMsgLabel_->setText(localized(kErrorLoadingKey));
    parentalManipulator_ = makeParentalManipulator();
}

// ---- The strip.

QVVodCategoryBranding VideoOnDemandWithSubCategoryController::brandingForStripIndex(
    int32_t k, std::shared_ptr<ContentContainerBrowserEntryInfo>* entry)
{
    auto app = appDelegate();
    auto theme = app ? app->getQVThemeManager() : nullptr;
    // A negative k stands for the recommendations cell, which has no root category behind it. The
    // theme is asked for the id "-1" first; without such a branding one is put together from the
    // built-in images.
    if (k < 0) {
        if (theme)
            if (auto branding = theme->vodCategoryThemeForContentId("-1")) return *branding;
        QVVodCategoryBranding own;
        own.name = "VOD_RECOMMENDED";
        own.contentId = "-1";
        own.bgImage = screens::screenImage("bg_recommended");
        own.selectedState = screens::screenImage("bg_cat_recommended_selected");
        own.normalState = screens::screenImage("bg_cat_recommended");
        return own;
    }
    auto found = onDemandRootBrowser_ ? onDemandRootBrowser_->getContentContainerEntryAtIndex(k) : nullptr;
    // The entry is handed out before the theme is consulted, so a caller gets the title and access
    // info even for a category without branding. The branch for negative k does not write to it,
    // and the callers' variable stays null.
    if (entry) *entry = found;
    if (theme && found && found->accessInfo() && found->accessInfo()->contentID())
        if (auto branding = theme->vodCategoryThemeForContentId(*found->accessInfo()->contentID())) return *branding;
    return {};
}

uint32_t VideoOnDemandWithSubCategoryController::numberOfCellsForEasyTableView(EasyTableView& strip)
{
    if (&strip != rootCategoriesControl_.get()) return 0;
    const int32_t root = onDemandRootCategoryBrowserInfo_ ? onDemandRootCategoryBrowserInfo_->currentObjectsIntoContainer() : 0;
    // Five root categories with recommendations on give six cells. The lower bound of 0 matters
    // because the result is unsigned: a count of -1 would otherwise turn into a huge number of
    // cells.
    return uint32_t(std::max(0, root) + (recommendationsEnabled_ ? 1 : 0));
}

std::shared_ptr<ui::View> VideoOnDemandWithSubCategoryController::easyTableViewViewForRect(
    EasyTableView& strip, const ui::Rect& rect)
{
    if (&strip != rootCategoriesControl_.get()) return nullptr;
    const ui::Rect cell(0, 0, rect.size.width, rect.size.height);
    // The parts of a cell are found again later by their tags, so a part without its tag would
    // never be filled. The order of the subviews is the drawing order: the two backgrounds, the
    // top image, then the name.
    auto view = ui::View::make(cell);
    auto normal = std::make_shared<ui::ImageView>(cell);
    normal->setTag(kStripNormalBgTag);
    view->addSubview(normal);
    auto selected = std::make_shared<ui::ImageView>(cell);
    selected->setTag(kStripSelectedBgTag);
    selected->setHidden(true);
    view->addSubview(selected);
    auto label = std::make_shared<ui::Label>(cell);
    label->setTag(kStripLabelTag);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setTextColor(ui::Color::whiteColor());
    label->setFont(graphics::Font::boldSystemFont(14));
    label->setNumberOfLines(2);  // a long category name takes a second line rather than an ellipsis
    label->setBackgroundColor(ui::Color::clearColor());
    // Leaves one point free on each side: a cell 120 points wide gets a top image 118 points wide,
    // starting at x 1.
    auto top = std::make_shared<ui::ImageView>(ui::Rect(1, 0, rect.size.width - 2, 15));
    top->setTag(kStripTopImageTag);
    top->setBackgroundColor(ui::Color::clearColor());
    top->setContentMode(ui::ContentMode::ScaleToFill);
    top->setHidden(true);
    view->addSubview(top);
    view->addSubview(label);  // the name stays readable over a branding image that reaches into it
    return view;
}

void VideoOnDemandWithSubCategoryController::easyTableViewSetDataForViewForIndex(
    EasyTableView& strip, ui::View* view, uint32_t index)
{
    if (&strip != rootCategoriesControl_.get() || !view) return;
    const int32_t i = int32_t(index);
    // With recommendations on, cell 0 is the recommendations cell and the categories move up by
    // one: cell 0 gives k = -1 and cell 3 shows root category 2. Without them the cell and
    // category indexes are equal.
    const int32_t k = recommendationsEnabled_ ? i - 1 : i;
    std::shared_ptr<ContentContainerBrowserEntryInfo> entry;
    const QVVodCategoryBranding branding = brandingForStripIndex(k, &entry);
    if (auto* label = view->viewWithTagAs<ui::Label>(kStripLabelTag)) {
        // A category whose entry has not arrived yet gets an empty name;
        // refreshRootCategoriesTableViewForChildEntry fills the cell again when the entry is
        // reported.
        if (k < 0)
            label->setText(localized(kRecommendedTitleKey));
        else
            label->setText(entry && entry->title() ? screenText(*entry->title()) : std::string());
    }
    // The background is chosen in three steps: the image of the branding, then the default image,
    // and if that is null too, the flat colour applied by setStripImage.
    auto normalImage = branding.normalState && !branding.normalState->isNull() ? branding.normalState
                                                                               : std::optional(rootCategoryNormalBg_);
    auto selectedImage = branding.selectedState && !branding.selectedState->isNull()
        ? branding.selectedState
        : std::optional(rootCategorySelectedBg_);
    setStripImage(view->viewWithTagAs<ui::ImageView>(kStripNormalBgTag), normalImage, kStripNormalColor);
    setStripImage(view->viewWithTagAs<ui::ImageView>(kStripSelectedBgTag), selectedImage, kStripSelectedColor);
    if (auto* top = view->viewWithTagAs<ui::ImageView>(kStripTopImageTag)) {
        if (branding.topImage && !branding.topImage->isNull()) {
            top->setImage(*branding.topImage);
            top->setHidden(false);
        } else if (k < 0) {
            top->setImage(rootCategoryTopImg_.value_or(graphics::Image()));
            top->setHidden(false);
        } else {
            // The view may have shown another category before, so its top image is removed
            // explicitly.
            top->setImage(graphics::Image());
            top->setHidden(true);
        }
    }
    // Clearing a cell hides both backgrounds. This call makes one of them visible again; without
    // it a reused cell would have no background behind its name.
    showSelected(view, i == selectedRootCategoryIndex_);
}

void VideoOnDemandWithSubCategoryController::easyTableViewClearDataForView(EasyTableView& strip, ui::View& view)
{
    if (&strip != rootCategoriesControl_.get()) return;
    for (int64_t tag : { kStripTopImageTag, kStripNormalBgTag, kStripSelectedBgTag })
        if (auto* image = view.viewWithTagAs<ui::ImageView>(tag)) {
            image->setImage(graphics::Image());
            image->setHidden(true);
        }
    // The label is emptied but not hidden, because filling a cell sets its text and never unhides
    // it.
    if (auto* label = view.viewWithTagAs<ui::Label>(kStripLabelTag)) label->setText("");
}

// Keeps exactly one of the two backgrounds visible. A null cell is accepted, since the selection
// callback passes its view pointers on without testing them.
void VideoOnDemandWithSubCategoryController::showSelected(ui::View* cell, bool selected)
{
    if (!cell) return;
    if (auto* normal = cell->viewWithTag(kStripNormalBgTag)) normal->setHidden(selected);
    if (auto* chosen = cell->viewWithTag(kStripSelectedBgTag)) chosen->setHidden(!selected);
}

void VideoOnDemandWithSubCategoryController::easyTableViewSelectedViewAtIndexDeselectedView(
    EasyTableView& strip, ui::View* selectedView, uint32_t index, ui::View* deselectedView)
{
    if (&strip != rootCategoriesControl_.get()) return;
    // Recorded as the strip's cell index, not the category index, because filling a cell compares
    // it with the cell's own index to restore the selected look.
    selectedRootCategoryIndex_ = int32_t(index);
    showSelected(selectedView, true);
    showSelected(deselectedView, false);
    const int32_t k = recommendationsEnabled_ ? int32_t(index) - 1 : int32_t(index);
    // The old rows go before the mode changes. A row finds its data by the mode and its container
    // index, so one left over from the previous choice would ask the wrong source.
    removeAllControlsForVodCategory();
    std::shared_ptr<ContentContainerBrowserEntryInfo> entry;
    const QVVodCategoryBranding branding = brandingForStripIndex(k, &entry);
    if (k < 0) {
        enterRecommendationsMode();
    } else {
        // Forgetting the category makes the next report count from zero own entries. The mode flag
        // must be off before the browser is switched, because category reports are dropped while
        // it is on.
        currentCategory_.reset();
        userAccessRecommendations_ = false;
        if (vodCategoryBrowser_ && entry)
            vodCategoryBrowser_->changeBrowsedObjectWithNewAccessInfo(entry->accessInfo(), entry->title());
    }
    if (branding.bgImage && !branding.bgImage->isNull()) {
        categoryBackgroundView_->setImage(*branding.bgImage);
        categoryBackgroundView_->setHidden(false);
    } else {
        // Without a background image the view is emptied and hidden, so the picture of the
        // previously chosen category does not stay behind the rows.
        categoryBackgroundView_->setImage(graphics::Image());
        categoryBackgroundView_->setHidden(true);
    }
}

void VideoOnDemandWithSubCategoryController::easyTableViewDeselectView(EasyTableView& strip, ui::View& view)
{
    if (&strip != rootCategoriesControl_.get()) return;
    showSelected(&view, false);
}

// Makes the automatic selection once each time the flag is set, which the log-in and log-out
// handler does. If the strip has no cell yet, it returns with the flag still set, and the call
// made when the root categories arrive completes the selection. With recommendations on, cell 0
// exists from the start and no waiting is needed.
void VideoOnDemandWithSubCategoryController::selectFirstCategory()
{
    if (!autoSelectFirstRootCategory_) return;
    if (!recommendationsEnabled_
        && (!onDemandRootCategoryBrowserInfo_ || onDemandRootCategoryBrowserInfo_->currentObjectsIntoContainer() < 1))
        return;
    autoSelectFirstRootCategory_ = false;
    selectedRootCategoryIndex_ = 0;
    rootCategoriesControl_->resetCellSelection();
    rootCategoriesControl_->selectCellAtIndex(0, false);
}

// Reloads the strip only when the number of root categories changes: going from 0 to 8 reloads, a
// second report of 8 does not. Entries that change under an equal count are redrawn one at a time
// through refreshRootCategoriesTableViewForChildEntry. The old count has to be read before the
// stored info is replaced.
void VideoOnDemandWithSubCategoryController::refreshRootCategoiesForNewRootOnDemandContent(
    std::shared_ptr<ContentContainerBrowserInfo> info)
{
    const int32_t before
        = onDemandRootCategoryBrowserInfo_ ? onDemandRootCategoryBrowserInfo_->currentObjectsIntoContainer() : 0;
    const int32_t after = info ? info->currentObjectsIntoContainer() : 0;
    onDemandRootCategoryBrowserInfo_ = std::move(info);
    if (before == after) return;
    rootCategoriesControl_->reloadTableData();
    selectFirstCategory();
}

void VideoOnDemandWithSubCategoryController::refreshRootCategoriesTableViewForChildEntry(
    const std::shared_ptr<ContentContainerBrowserEntryInfo>& entry)
{
    if (!std::dynamic_pointer_cast<VODCategoryBrowserEntryInfo>(entry)) return;
    // Turns the category index into a cell index, the reverse of the shift made when a cell is
    // filled: with recommendations on, entry 2 is drawn in cell 3.
    const int32_t index = entry->index() + (recommendationsEnabled_ ? 1 : 0);
    if (index < 0) return;
    if (auto view = rootCategoriesControl_->viewAtIndex(uint32_t(index)))
        easyTableViewSetDataForViewForIndex(*rootCategoriesControl_, view.get(), uint32_t(index));
}

// ---- Log-in and log-out.

void VideoOnDemandWithSubCategoryController::loginCompletedNotification(const platform::Notification& notification)
{
    // Log-in and log-out both arrive here; a notification without a login entry is treated as a
    // log-out.
    auto login = loginEntryInfoOf(notification);

    // This reset applies to both cases and comes before any browser is pointed elsewhere, so that
    // reports about the new state meet no rows or counts of the old one.
    autoSelectFirstRootCategory_ = true;
    selectedRootCategoryIndex_ = -1;
    currentCategory_.reset();
    vodTopRecommendationsCategoryInfo_.reset();
    vodRelatedRecommendationsCategoryInfo_.reset();
    removeAllControlsForVodCategory();
    auto app = appDelegate();

    // Fetches or drops the stored access infos, but points the browsers at null in either case.
    // They receive a real access info only when the recommendations cell is selected.
    auto repointRecommendations = [&](const std::shared_ptr<QVContentEntryLogin>& entry, bool fetchAccessInfos) {
        vodTopRecommendationsAccessInfo_ = fetchAccessInfos && app ? app->getRecommendedVODAccessInfo() : nullptr;
        vodRelatedRecommendationsAccessInfo_ = fetchAccessInfos && app ? app->getRelatedVODAccessInfo() : nullptr;
        if (vodTopRecommendationsBrowser_) {
            vodTopRecommendationsBrowser_->changeBrowsedObjectWithNewAccessInfo(nullptr, std::string("VOD RECOMMEND"));
            vodTopRecommendationsBrowser_->updateLoginEntry(entry);
        }
        if (vodRelatedRecommendationsBrowser_) {
            vodRelatedRecommendationsBrowser_->changeBrowsedObjectWithNewAccessInfo(nullptr, std::string("VOD RELATED"));
            vodRelatedRecommendationsBrowser_->updateLoginEntry(entry);
        }
    };

    if (login) {
        repointRecommendations(login->loginEntry(), true);
        if (vodCatalogEnabled_ && onDemandRootBrowser_) {
            onDemandRootBrowser_->changeBrowsedObjectWithNewAccessInfo(
                login->accessInfoObjectFor(kLoginRootOnDemand), std::string("OnDemand"));
            onDemandRootBrowser_->updateLoginEntry(login->loginEntry());
            // Only the login is renewed here; the category to browse follows with the selection of
            // a strip cell.
            vodCategoryBrowser_->updateLoginEntry(login->loginEntry());
        }
        selectFirstCategory();
    } else {
        // The remembered levels belong to the session that has ended. Both arrays are emptied
        // together, and the strip replaces the path and the up button.
        upLevelNavigationAccessInfoArray_.clear();
        upLevelNavigationTitlesArray_.clear();
        showLevel(true);
        repointRecommendations(nullptr, false);
        if (vodCatalogEnabled_ && onDemandRootBrowser_) {
            onDemandRootBrowser_->changeBrowsedObjectWithNewAccessInfo(nullptr, std::string("OnDemand"));
            vodCategoryBrowser_->changeBrowsedObjectWithNewAccessInfo(nullptr, std::string("On Demand"));
            onDemandRootBrowser_->updateLoginEntry(nullptr);
            vodCategoryBrowser_->updateLoginEntry(nullptr);
        }
    }
    // Done for log-in and log-out alike, as an open detail was presented under the previous login
    // state.
    closeDetailPopover();
}

// ---- Browser reports (main thread; the mode is read here, after the hop).

void VideoOnDemandWithSubCategoryController::contentContainerInfoIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    // Root reports are handled before the mode is tested, because the strip has to stay current in
    // both modes.
    if (&browser == onDemandRootBrowser_.get()) {
        refreshRootCategoiesForNewRootOnDemandContent(std::move(info));
        return;
    }
    // Drops recommendation reports that arrive after the user has moved on to a category; they
    // would otherwise add rows among those of the category.
    if (!userAccessRecommendations_) return;
    if (&browser == vodTopRecommendationsBrowser_.get())
        refreshUIForRecommendationsInfoUpdate(kTopRecommendationsRow, std::move(info));
    else if (&browser == vodRelatedRecommendationsBrowser_.get())
        refreshUIForRecommendationsInfoUpdate(kRelatedRecommendationsRow, std::move(info));
}

void VideoOnDemandWithSubCategoryController::contentContainerEntryIsUpdated(
    QVContentContainerBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    if (!entry) return;
    if (&browser == onDemandRootBrowser_.get()) {
        refreshRootCategoriesTableViewForChildEntry(entry);
        return;
    }
    if (!userAccessRecommendations_) return;
    if (&browser == vodTopRecommendationsBrowser_.get())
        refreshUIForEntryInRecommendations(kTopRecommendationsRow, entry);
    else if (&browser == vodRelatedRecommendationsBrowser_.get())
        refreshUIForEntryInRecommendations(kRelatedRecommendationsRow, entry);
}

void VideoOnDemandWithSubCategoryController::vodCategoryWithSubCategoryBrowserVodCategoryContainerIsUpdated(
    VODCategoryWithSubCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserInfo> category)
{
    // The opposite test to the one for recommendation reports: a late category report must not put
    // its rows into the recommendations. Comparing the browser also guarantees that
    // vodCategoryBrowser_ is not null in the refresh that follows.
    if (userAccessRecommendations_ || &browser != vodCategoryBrowser_.get()) return;
    refreshUIForVodCategoryInfoUpdate(std::move(category));
}

void VideoOnDemandWithSubCategoryController::vodCategoryWithSubCategoryBrowserVodEntryIsUpdated(
    VODCategoryWithSubCategoryBrowser& browser, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    if (userAccessRecommendations_ || &browser != vodCategoryBrowser_.get() || !entry) return;
    // A sub-category has a row of its own and is no poster in the own-entries row, so its entry is
    // skipped.
    if (std::dynamic_pointer_cast<VODCategoryBrowserEntryInfo>(entry)) return;
    auto row = findControlForVodCategoryInSV(kOwnEntriesRow);
    if (!row) return;
    // The index of the entry counts the sub-categories first, the row does not: with 3
    // sub-categories, entry 5 is the poster at position 2.
    row->updateInfoForIndexIsSelected(
        maskedForDisplay(entry, true), entry->index() - subCategories(currentCategory_), false);
}

void VideoOnDemandWithSubCategoryController::vodCategoryWithSubCategoryBrowserSubCategoryAtIndexInfoIsUpdated(
    VODCategoryWithSubCategoryBrowser& browser, int32_t index, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    if (userAccessRecommendations_ || &browser != vodCategoryBrowser_.get() || !currentCategory_) return;
    if (!info) return;
    // The rows are created by refreshUIForVodCategoryInfoUpdate. A report that comes before its
    // row can be skipped, because the row asks for its count and items when it is created.
    if (auto row = findControlForVodCategoryInSV(index))
        row->reloadTableViewContent();
    else
        platform::log("VOD View --- Control for sub category is not found --- skip update");
}

void VideoOnDemandWithSubCategoryController::vodCategoryWithSubCategoryBrowserSubCategoryAtIndexEntryInfoIsUpdated(
    VODCategoryWithSubCategoryBrowser& browser, int32_t index, std::shared_ptr<ContentContainerBrowserEntryInfo> entry)
{
    if (userAccessRecommendations_ || &browser != vodCategoryBrowser_.get()) return;
    auto row = findControlForVodCategoryInSV(index);
    if (!row || !entry) return;
    // No offset is subtracted here, since the row of a sub-category shows all entries of that
    // container, nested categories included.
    row->updateInfoForIndexIsSelected(maskedForDisplay(entry, true), entry->index(), false);
}

void VideoOnDemandWithSubCategoryController::vodCategoryWithSubCategoryBrowserRequestPresentError(
    VODCategoryWithSubCategoryBrowser& browser, const platform::Error&)
{
    if (userAccessRecommendations_ || &browser != vodCategoryBrowser_.get()) return;
    // The rows are removed so that the message stands alone. The next category or recommendations
    // report hides the label again.
    removeAllControlsForVodCategory();
    errorMsgLabel_->setText(localized(kErrorLoadingKey));
    errorMsgLabel_->setHidden(false);
}

// ---- Rows.

ui::Rect VideoOnDemandWithSubCategoryController::frameForCategory(int32_t index) const
{
    const double width = std::floor(vodCategoryContentSV_->bounds().size.width);
    const bool own = ownEntries(currentCategory_) != 0;
    // Rows are stacked in steps of kRowHeight. An own-entries row comes first and pushes the
    // sub-categories down by one: sub-category 2 starts at 3 row heights with it and at 2 without
    // it. When there are no own entries, the frame of their row lies one height above the visible
    // area. The related recommendations take the second place.
    double y = 0;
    if (index == kOwnEntriesRow)
        y = own ? 0 : -kRowHeight;
    else if (index >= 0)
        y = (index + (own ? 1 : 0)) * kRowHeight;
    else if (index == kRelatedRecommendationsRow)
        y = kRowHeight;
    return ui::Rect(0, y, width, kRowHeight);
}

std::string VideoOnDemandWithSubCategoryController::relatedTitle() const
{
    auto app = appDelegate();
    // Without a related title the result is just the localized words and the space after them.
    const auto title = app ? app->getRaletedVODTitle() : std::nullopt;
    return localized(kRelatedTitleKey) + " " + (title ? screenText(*title) : std::string());
}

void VideoOnDemandWithSubCategoryController::createControlForVodSubCategoryInSV(
    const std::shared_ptr<ContentContainerBrowserEntryInfo>& entry, int32_t index)
{
    // A row that already exists is kept, so repeated reports do not stack a second one on the same
    // place. Its content is not reloaded here; a caller that needs this has to do it.
    if (findControlForVodCategoryInSV(index)) return;
    std::string title = entry && entry->title() ? screenText(*entry->title()) : std::string();
    if (index == kRelatedRecommendationsRow) title = relatedTitle();
    const ui::Rect frame = frameForCategory(index);
    // The last argument is the frame width divided by the width of a poster cell, and it may be a
    // fraction: a frame two and a half cells wide gives 2.5.
    auto row = UIGaleryControlForContainerContent::uiGaleryControlForContainerContent(index,
        UIGaleryControlForContainerContent::kGaleryTypeTitledPosters, frame,
        float(frame.size.width) / kPosterCellWidth);
    // The delegate has to be set before the reload below, as the row obtains its count and items
    // from it.
    row->setDelegate(std::static_pointer_cast<VideoOnDemandWithSubCategoryController>(shared_from_this()));
    row->setGaleryControlTitle(title);
    vodCategoryContentSV_->addSubview(row);
    row->reloadTableViewContent();
}

// The scroll view itself is the register of the rows: they are looked up among its subviews by
// container index, and no second list has to be kept in step.
std::shared_ptr<UIGaleryControlForContainerContent> VideoOnDemandWithSubCategoryController::findControlForVodCategoryInSV(
    int32_t index) const
{
    return UIGaleryControlForContainerContent::findControlForContainerAtIndex(*vodCategoryContentSV_, index);
}

void VideoOnDemandWithSubCategoryController::removeAllControlsForVodCategory()
{
    // A copy of the list is walked, because removing a view changes the scroll view's own list.
    // Subviews that are not poster rows stay.
    const auto subviews = vodCategoryContentSV_->subviews();
    for (const auto& view : subviews)
        if (std::dynamic_pointer_cast<UIGaleryControlForContainerContent>(view)) view->removeFromSuperview();
    vodCategoryContentSV_->setContentSize(ui::Size { vodCategoryContentSV_->bounds().size.width, 0 });
}

// Counts the rows that are present instead of relying on an info: an own-entries row and three
// sub-category rows give a height of 4 * kRowHeight. It has to be called after rows are added, or
// the new ones could not be scrolled to.
void VideoOnDemandWithSubCategoryController::setContentHeight()
{
    int rows = 0;
    for (const auto& view : vodCategoryContentSV_->subviews())
        if (std::dynamic_pointer_cast<UIGaleryControlForContainerContent>(view)) ++rows;
    vodCategoryContentSV_->setContentSize(ui::Size { vodCategoryContentSV_->bounds().size.width, rows * kRowHeight });
}

// ---- The category area.

void VideoOnDemandWithSubCategoryController::showLevel(bool atRoot)
{
    // The strip is the navigation of the root level, the path with the up button that of the
    // levels below; the two are never shown together.
    rootCategoryView_->setHidden(!atRoot);
    navigationPath_->setHidden(atRoot);
    upNavigationBtn_->setHidden(atRoot);
}

void VideoOnDemandWithSubCategoryController::refreshUIForVodCategoryInfoUpdate(
    std::shared_ptr<ContentContainerBrowserInfo> info)
{
    errorMsgLabel_->setHidden(true);
    // Has to be read before the new info replaces the old one; the comparison below decides with
    // it whether the own-entries row is reloaded.
    const int32_t before = ownEntries(currentCategory_);
    currentCategory_ = std::move(info);
    if (!currentCategory_) {
        removeAllControlsForVodCategory();
        return;
    }
    const std::string title = currentCategory_->title() ? screenText(*currentCategory_->title()) : std::string();
    // A filled way back means that the category shown lies below the root level.
    if (!upLevelNavigationAccessInfoArray_.empty()) {
        showLevel(false);
        std::string path;
        // Joins the remembered titles and ends with the current one. After entering category E
        // from the row of sub-category R in category X, the array holds X and R, and the path
        // reads "X > R > E".
        for (const auto& level : upLevelNavigationTitlesArray_) {
            path += screenText(level);
            path += " > ";
        }
        navigationPath_->setText(path + title);
    } else {
        showLevel(true);
    }
    if (ownEntries(currentCategory_) != 0) {
        // Whether the row existed is noted before the create call. A new row has just loaded its
        // content, so only an older one is reloaded, and only if the count changed, for example
        // from 20 to 40.
        const bool existed = bool(findControlForVodCategoryInSV(kOwnEntriesRow));
        createControlForVodSubCategoryInSV(nullptr, kOwnEntriesRow);
        if (existed && ownEntries(currentCategory_) != before)
            findControlForVodCategoryInSV(kOwnEntriesRow)->reloadTableViewContent();
    }
    const int32_t subs = subCategories(currentCategory_);
    // Every report runs through all sub-categories; those that already have a row are skipped
    // inside the create call.
    for (int32_t i = 0; i < subs; ++i)
        createControlForVodSubCategoryInSV(vodCategoryBrowser_->getSubCategoryEntryAtIndex(i), i);
    setContentHeight();
}

void VideoOnDemandWithSubCategoryController::goDownIntoCategory(
    int32_t row, const std::shared_ptr<ContentContainerBrowserEntryInfo>& category)
{
    // One step down crosses two levels: from the current category, past the sub-category of the
    // row, into a category listed in that row. The row's sub-category is looked up only for its
    // title in the path.
    auto subCategory = vodCategoryBrowser_->getSubCategoryEntryAtIndex(row);
    if (currentCategory_) {
        auto current = currentCategory_->accessInfo();
        // The category being left becomes the last step of the way back, unless it already is that
        // step.
        if (upLevelNavigationAccessInfoArray_.empty()
            || !upLevelNavigationAccessInfoArray_.back()->isEqualToAccessInfo(current.get())) {
            upLevelNavigationAccessInfoArray_.push_back(current);
            upLevelNavigationTitlesArray_.push_back(currentCategory_->title().value_or(""));
        }
    }
    // The arrays therefore differ in length: a step adds one access info to return to, but two
    // titles, that of the category left and that of the row. upNavigationButtonPressed relies on
    // this ratio.
    upLevelNavigationTitlesArray_.push_back(subCategory && subCategory->title() ? *subCategory->title() : "");
    // Reset before the browser is switched, so that the first report of the new category is
    // compared with zero own entries.
    currentCategory_.reset();
    vodCategoryBrowser_->changeBrowsedObjectWithNewAccessInfo(category->accessInfo(), category->title());
    showLevel(false);
}

void VideoOnDemandWithSubCategoryController::upNavigationButtonPressed()
{
    if (upLevelNavigationAccessInfoArray_.empty() || !vodCategoryBrowser_) return;
    auto above = upLevelNavigationAccessInfoArray_.back();
    // Undoes one step down, which added two titles and one access info. With titles X, R, E, S and
    // access infos X, E, going up leaves X, R and X, and E is browsed again under the path "X > R
    // > E". The loop stops early if fewer titles are left.
    for (int n = 0; n < 2 && !upLevelNavigationTitlesArray_.empty(); ++n)
        upLevelNavigationTitlesArray_.pop_back();
    upLevelNavigationAccessInfoArray_.pop_back();
    currentCategory_.reset();
    vodCategoryBrowser_->changeBrowsedObjectWithNewAccessInfo(above, std::string());
}

// ---- Recommendations.

void VideoOnDemandWithSubCategoryController::enterRecommendationsMode()
{
    // Set before the browsers are switched, because their reports are dropped while the flag is
    // off.
    userAccessRecommendations_ = true;
    auto app = appDelegate();
    // Dropping the stored infos makes the next reports count from zero. The access infos are
    // fetched again on each entry, so a related list that has changed since the last visit is
    // picked up.
    vodTopRecommendationsCategoryInfo_.reset();
    vodTopRecommendationsAccessInfo_ = app ? app->getRecommendedVODAccessInfo() : nullptr;
    vodRelatedRecommendationsCategoryInfo_.reset();
    vodRelatedRecommendationsAccessInfo_ = app ? app->getRelatedVODAccessInfo() : nullptr;
    // The browsers are absent when there was no content manager at set-up; the mode is then
    // entered without any rows.
    if (vodTopRecommendationsBrowser_)
        vodTopRecommendationsBrowser_->changeBrowsedObjectWithNewAccessInfo(
            vodTopRecommendationsAccessInfo_, std::string("VOD RECOMMEND"));
    if (vodRelatedRecommendationsBrowser_)
        vodRelatedRecommendationsBrowser_->changeBrowsedObjectWithNewAccessInfo(
            vodRelatedRecommendationsAccessInfo_, std::string("VOD RELATED"));
}

void VideoOnDemandWithSubCategoryController::refreshUIForRecommendationsInfoUpdate(
    int32_t row, std::shared_ptr<ContentContainerBrowserInfo> info)
{
    errorMsgLabel_->setHidden(true);
    // A reference to the member that belongs to this row, so the assignment below updates the
    // member itself. That must happen before the row is created, because the row's count is
    // answered from it.
    auto& stored
        = row == kTopRecommendationsRow ? vodTopRecommendationsCategoryInfo_ : vodRelatedRecommendationsCategoryInfo_;
    const int32_t before = ownEntries(stored);
    stored = std::move(info);
    const int32_t count = ownEntries(stored);
    if (count == 0) return;
    createControlForVodSubCategoryInSV(nullptr, row);
    setContentHeight();
    // The row is reloaded only when the number of entries differs from the previous report;
    // changes to single entries come through refreshUIForEntryInRecommendations.
    if (count != before) findControlForVodCategoryInSV(row)->reloadTableViewContent();
}

void VideoOnDemandWithSubCategoryController::refreshUIForEntryInRecommendations(
    int32_t row, const std::shared_ptr<ContentContainerBrowserEntryInfo>& entry)
{
    auto gallery = findControlForVodCategoryInSV(row);
    if (!gallery) return;
    const auto& stored
        = row == kTopRecommendationsRow ? vodTopRecommendationsCategoryInfo_ : vodRelatedRecommendationsCategoryInfo_;
    // The same offset as for a category's own row, taken from the info stored for this list.
    gallery->updateInfoForIndexIsSelected(maskedForDisplay(entry, true), entry->index() - subCategories(stored), false);
}

// ---- Row answers.

int32_t VideoOnDemandWithSubCategoryController::countOfCurrentObjectsInsideTheContainer(
    UIGaleryControlForContainerContent& gallery)
{
    const int32_t index = gallery.representedContainerIndex();
    // Recommendation counts come from the stored infos, category counts straight from the browser.
    // The second can already be ahead of currentCategory_, which changes only with a report.
    if (userAccessRecommendations_) {
        if (index == kTopRecommendationsRow) return ownEntries(vodTopRecommendationsCategoryInfo_);
        if (index == kRelatedRecommendationsRow) return ownEntries(vodRelatedRecommendationsCategoryInfo_);
        return 0;
    }
    if (!vodCategoryBrowser_) return 0;
    if (index == kOwnEntriesRow) return ownEntries(vodCategoryBrowser_->getVodCategoryContainerInfo());
    if (index >= 0) {
        auto info = vodCategoryBrowser_->getSubCategoryInfoForIndex(index);
        // Counts every object of the sub-category, nested categories included, since those are
        // shown as posters that lead one step down.
        return info ? info->currentObjectsIntoContainer() : 0;
    }
    return 0;
}

std::shared_ptr<BrowserViewModel> VideoOnDemandWithSubCategoryController::infoForObjectAtPosition(
    int32_t position, UIGaleryControlForContainerContent& gallery)
{
    const int32_t index = gallery.representedContainerIndex();
    std::shared_ptr<BrowserViewModel> item;
    if (userAccessRecommendations_) {
        if (index == kTopRecommendationsRow && vodTopRecommendationsBrowser_)
            item = vodTopRecommendationsBrowser_->getContentContainerEntryAtIndex(position);
        else if (index == kRelatedRecommendationsRow && vodRelatedRecommendationsBrowser_)
            item = vodRelatedRecommendationsBrowser_->getContentContainerEntryAtIndex(position);
    } else if (vodCategoryBrowser_) {
        // The position is relative to the row. For the own-entries row the browser takes it
        // without the sub-category offset; for the others it expects the position first and the
        // sub-category second.
        if (index == kOwnEntriesRow)
            item = vodCategoryBrowser_->getNonSubCategoryEntryAtIndex(position);
        else if (index >= 0)
            item = vodCategoryBrowser_->getEntryForIndex(position, index);
    }
    return maskedForDisplay(item, false);
}

std::string VideoOnDemandWithSubCategoryController::titleOfGaleryControl(UIGaleryControlForContainerContent& gallery)
{
    const int32_t index = gallery.representedContainerIndex();
    // Only the related list has a title in recommendations mode, and it is put together anew on
    // each request, so it follows the application's current related item.
    if (userAccessRecommendations_) return index == kRelatedRecommendationsRow ? relatedTitle() : std::string();
    if (!vodCategoryBrowser_) return {};
    std::shared_ptr<ContentContainerBrowserInfo> info;
    if (index == kOwnEntriesRow)
        info = vodCategoryBrowser_->getVodCategoryContainerInfo();
    else if (index >= 0)
        info = vodCategoryBrowser_->getSubCategoryInfoForIndex(index);
    return info && info->title() ? screenText(*info->title()) : std::string();
}

std::string VideoOnDemandWithSubCategoryController::textForEmptyReasonInGalery(int32_t)
{
    return localized(kEmptyKey);
}

bool VideoOnDemandWithSubCategoryController::isContentTechnicallyPlayable(const std::shared_ptr<BrowserViewModel>& content)
{
    auto app = appDelegate();
    // Without an application nothing counts as playable.
    return app && app->isContentTechnicallyPlayable(content);
}

bool VideoOnDemandWithSubCategoryController::isContentRestrictedForCurrentUser(
    const std::shared_ptr<BrowserViewModel>& content)
{
    auto app = appDelegate();
    return app && app->isContentRestrictedForCurrentUser(content);
}

void VideoOnDemandWithSubCategoryController::deviceParentalStatusChanged()
{
    // A reloaded row requests its items again, and infoForObjectAtPosition applies the masking at
    // that moment, so a reload is enough to cover or uncover posters after the status has changed.
    for (const auto& view : vodCategoryContentSV_->subviews())
        if (auto row = std::dynamic_pointer_cast<UIGaleryControlForContainerContent>(view)) row->reloadTableViewContent();
}

// A restricted item is shown rewritten by the parental manipulator: delivered entries through a copy
// (the browser keeps its own), requested items in place (each request hands out a fresh one).
std::shared_ptr<BrowserViewModel> VideoOnDemandWithSubCategoryController::maskedForDisplay(
    const std::shared_ptr<BrowserViewModel>& item, bool copy)
{
    // Null and unrestricted items are returned as the same object, so only a restricted entry is
    // ever cloned.
    if (!item || !isContentRestrictedForCurrentUser(item)) return item;
    auto shown = copy ? item->clone() : item;
    if (shown && parentalManipulator_) shown->applyRestrictionManipulator(*parentalManipulator_);
    return shown;
}

// ---- Choosing an item.

void VideoOnDemandWithSubCategoryController::inContainerAtIndex(int32_t containerIndex, int32_t position)
{
    // Clears the other rows so that at most one row on the screen keeps a selection.
    for (const auto& view : vodCategoryContentSV_->subviews())
        if (auto row = std::dynamic_pointer_cast<UIGaleryControlForContainerContent>(view))
            if (row->representedContainerIndex() != containerIndex) row->clearSelectionInTable();

    // The item is read from the browser directly and not through infoForObjectAtPosition, so the
    // masking for display is not applied to it here.
    std::shared_ptr<BrowserViewModel> item;
    if (userAccessRecommendations_) {
        if (containerIndex == kTopRecommendationsRow && vodTopRecommendationsBrowser_)
            item = vodTopRecommendationsBrowser_->getContentContainerEntryAtIndex(position);
        else if (containerIndex == kRelatedRecommendationsRow && vodRelatedRecommendationsBrowser_)
            item = vodRelatedRecommendationsBrowser_->getContentContainerEntryAtIndex(position);
    } else if (vodCategoryBrowser_) {
        if (containerIndex == kOwnEntriesRow) {
            item = vodCategoryBrowser_->getNonSubCategoryEntryAtIndex(position);
        } else if (containerIndex >= 0) {
            auto entry = vodCategoryBrowser_->getEntryForIndex(position, containerIndex);
            // A category inside a sub-category's row has no detail popover; choosing it moves the
            // whole area down to it.
            if (std::dynamic_pointer_cast<VODCategoryBrowserEntryInfo>(entry)) {
                goDownIntoCategory(containerIndex, entry);
                return;
            }
            item = entry;
        }
    }
    if (!item) {
        // Nothing can be opened for this position, so the selection is taken back and the poster
        // does not stay marked.
        if (auto row = findControlForVodCategoryInSV(containerIndex)) row->clearSelectionInTable();
        return;
    }
    // When the PIN is asked for, this call ends here. The action passed along runs the whole
    // choice again with the same row and position, and so looks the item up afresh.
    if (askForParentalPinFirst(item, [this, containerIndex, position] { inContainerAtIndex(containerIndex, position); }))
        return;
    openDetail(containerIndex, position, item);
}

void VideoOnDemandWithSubCategoryController::openDetail(
    int32_t row, int32_t position, const std::shared_ptr<BrowserViewModel>& item)
{
    auto app = appDelegate();
    std::shared_ptr<ui::ViewController> detail;
    // The detail controller is given this controller as its presenter, through which it can ask to
    // be closed.
    std::shared_ptr<PresentingControllerProtocol> presenter
        = std::static_pointer_cast<VideoOnDemandWithSubCategoryController>(shared_from_this());
    if (std::dynamic_pointer_cast<VODAssetBrowserEntryInfo>(item)) {
        auto asset = VodAssetDetailViewController::vodAssetDetailViewController();
        asset->setupWithAccessInfo(item->accessInfo(), app, presenter);
        detail = asset;
    } else if (std::dynamic_pointer_cast<VODBundleBrowserEntryInfo>(item)) {
        auto bundle = VodBundleDetailViewController::vodBundleDetailViewController();
        bundle->setupWithAccessInfo(item->accessInfo(), app, presenter);
        detail = bundle;
    } else {
        // Only assets and bundles have a detail screen. Other kinds leave before an anchor is
        // stored or a popover presented.
        return;
    }
    lastPopoverAnchor_ = detailAnchorInRows(*vodCategoryContentSV_, row, position);
    presentDetailPopover(detail, lastPopoverAnchor_, std::static_pointer_cast<VideoOnDemandWithSubCategoryController>(shared_from_this()));
}

void VideoOnDemandWithSubCategoryController::requestDissmisOfViewController(ui::ViewController& controller)
{
    dismissDetailPopoverOf(controller);
}

void VideoOnDemandWithSubCategoryController::popoverControllerDidDismissPopover(ui::PopoverController& popover)
{
    detailPopoverWasDismissed(popover);
}
