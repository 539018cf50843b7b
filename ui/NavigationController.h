#pragma once

#include <memory>
#include <vector>

#include "ui/ViewController.h"

namespace ui {

class Button;
class Label;

// A stack of controllers under a bar with the top controller's title and, below the root, a back
// button that pops. Pushing and popping make the outgoing controller disappear and the incoming
// one appear (old will-disappear, new will-appear, old did-disappear, new did-appear), the "did"
// calls after 0.3 s when animated. Only the top controller appears with the navigation controller.
class NavigationController : public ViewController {
public:
    static constexpr double kNavigationBarHeight = 44;

    explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    std::shared_ptr<ViewController> topViewController() const;
    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    // Nothing when only the root is left.
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);

    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden);
    View& navigationBar();
    // The title shown in the bar (the top controller's).
    std::string shownTitle() const;
    // Shows the top controller's title again (after it changed its title).
    void refreshNavigationBar();

    void loadView() override;

protected:
    std::vector<ViewController*> childrenForAppearance() const override;

private:
    void transition(
        const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to, bool animated);
    void layoutContent();
    std::vector<std::shared_ptr<ViewController>> stack_;
    bool barHidden_ = false;
    std::shared_ptr<View> bar_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Button> backButton_;
    std::shared_ptr<View> content_;
};

}  // namespace ui
