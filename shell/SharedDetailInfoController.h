#pragma once

#include <memory>
#include <string>

#include "client/util/QNLocalization.h"
#include "platform/NotificationCenter.h"
#include "ui/View.h"

class AccessInfo;
class AppDelegateProtocol;
class BrowserViewModel;

namespace ui {
class Label;
class TextView;
}  // namespace ui

// The detail panel that the screens show beside the shared player: title, start time, duration,
// price, release year, rating with its parental flags, and the description with director and cast
// of the item that plays. The application keeps the one panel; each screen that shows the player
// takes the panel's view into its own layout (removeFromSupperViewAndGetView, changeFrame).
//
// The panel follows "kStartPlaybackNotification" by itself (the detail info the playback hub sends
// becomes its content), and the live-TV screen may push a new programme with updateDetailInfo.
// It redraws on "parentalStatusForDeviceChangedNotification" and on "ApplicationLanguageChanged".
// A restricted item is drawn from a masked copy, so it never shows its real texts while the stored
// item keeps them. Texts from the back office are cleaned with screenText() before they show.
//
// Main thread, except updateDetailInfo, which may be called from any thread.
class SharedDetailInfoController : public QNLocalization,
                                   public std::enable_shared_from_this<SharedDetailInfoController> {
public:
    // Not a singleton: the application delegate keeps the one it makes. The delegate is not owned.
    static std::shared_ptr<SharedDetailInfoController> sharedDetailInfoController(
        std::weak_ptr<AppDelegateProtocol> appDelegate);
    ~SharedDetailInfoController() override;
    SharedDetailInfoController(const SharedDetailInfoController&) = delete;
    SharedDetailInfoController& operator=(const SharedDetailInfoController&) = delete;

    // Stores the item (nothing allowed) and redraws. From another thread it is re-sent to the main
    // thread without waiting.
    void updateDetailInfo(std::shared_ptr<BrowserViewModel> detailInfo);
    // Redraws the item shown.
    void refreshUIControlls();
    void localizeResources() override { refreshUIControlls(); }
    void deviceParentalStatusChanged() { refreshUIControlls(); }

    // The access info of the item shown; nothing when nothing is shown.
    std::shared_ptr<AccessInfo> accessInfoOfDetailInfoShown() const;
    // Takes the panel's view out of its parent and hands it over, for a screen to add.
    std::shared_ptr<ui::View> removeFromSupperViewAndGetView();
    void changeFrame(const ui::Rect& frame);

    // The start date is written in the locale and time zone of the process unless these are set
    // (ICU names; empty: the process's own).
    void setDateLocale(std::string locale, std::string timeZone);

    std::shared_ptr<AppDelegateProtocol> appDelegate() const { return appDelegate_.lock(); }
    void setAppDelegate(std::weak_ptr<AppDelegateProtocol> appDelegate) { appDelegate_ = std::move(appDelegate); }
    std::shared_ptr<BrowserViewModel> detailInfoToShow() const { return detailInfoToShow_; }
    void setDetailInfoToShow(std::shared_ptr<BrowserViewModel> item) { detailInfoToShow_ = std::move(item); }

    const std::shared_ptr<ui::View>& view() const { return view_; }
    const std::shared_ptr<ui::View>& detailInfoView() const { return detailInfoView_; }
    const std::shared_ptr<ui::Label>& contentTitle() const { return contentTitle_; }
    const std::shared_ptr<ui::Label>& startDate() const { return startDate_; }
    const std::shared_ptr<ui::Label>& duration() const { return duration_; }
    const std::shared_ptr<ui::Label>& raiting() const { return raiting_; }
    const std::shared_ptr<ui::Label>& price() const { return price_; }
    const std::shared_ptr<ui::Label>& releaseYear() const { return releaseYear_; }
    const std::shared_ptr<ui::TextView>& detailInfo() const { return detailInfo_; }

    // The duration text: hours and minutes in the short words, whole hours in the full word, one
    // hour as its own text; seconds are dropped and less than a minute is empty.
    static std::string durationText(double seconds);

private:
    explicit SharedDetailInfoController(std::weak_ptr<AppDelegateProtocol> appDelegate);
    // Builds the panel's views ("SharedDetailInfoView") with this controller as owner.
    void loadSharedDetailInfoView();
    void observe();

    std::weak_ptr<AppDelegateProtocol> appDelegate_;
    std::shared_ptr<ui::View> view_;
    std::shared_ptr<ui::View> detailInfoView_;
    std::shared_ptr<ui::Label> contentTitle_;
    std::shared_ptr<ui::Label> startDate_;
    std::shared_ptr<ui::Label> duration_;
    std::shared_ptr<ui::Label> raiting_;
    std::shared_ptr<ui::Label> price_;
    std::shared_ptr<ui::Label> releaseYear_;
    std::shared_ptr<ui::TextView> detailInfo_;
    std::shared_ptr<BrowserViewModel> detailInfoToShow_;
    std::string dateLocale_;
    std::string dateTimeZone_;
    platform::ObserverToken startToken_;
    platform::ObserverToken languageToken_;
    platform::ObserverToken parentalToken_;
};
