#pragma once

namespace ui {

class TabBarController;
class ViewController;

// Asked before the user switches tabs, and told after.
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    // Answering false keeps the present tab.
    virtual bool tabBarControllerShouldSelectViewController(TabBarController& tabs, ViewController& controller)
    {
        return true;
    }
    virtual void tabBarControllerDidSelectViewController(TabBarController& tabs, ViewController& controller) { }
};

}  // namespace ui
