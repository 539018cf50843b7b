#pragma once

#include <memory>
#include <vector>

#include "ui/TabBarControllerDelegate.h"
#include "ui/ViewController.h"

namespace ui {

class Button;
class TabBarController;

// Shows one of its controllers above a bar of tabs (the controllers' tab bar items). A tap on a
// tab asks the delegate (also for the tab already shown) and switches when it agrees; choosing
// in code does not ask. The shown controller appears and disappears with the tab bar controller.
class TabBarController : public ViewController {
public:
    static constexpr double kTabBarHeight = 49;

    TabBarController();

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return controllers_; }
    // Keeps the selected controller when it is still in the list, else selects the first.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);
    // -1 when there is no controller.
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    // A tap on the tab at the index; answers whether it switched (or stayed on the tapped tab).
    bool selectTabByUser(int index);

    std::weak_ptr<TabBarControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    View& tabBar();
    View& contentView();
    // Rebuilds the tabs after a controller's tab bar item changed.
    void refreshTabBar();

    void loadView() override;

protected:
    std::vector<ViewController*> childrenForAppearance() const override;

private:
    void show(int index);
    std::vector<std::shared_ptr<ViewController>> controllers_;
    int selected_ = -1;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
    std::shared_ptr<View> tabBar_;
    std::shared_ptr<View> content_;
    std::vector<std::shared_ptr<Button>> tabButtons_;
};

}  // namespace ui
