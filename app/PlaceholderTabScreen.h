#pragma once

#include <memory>
#include <string>

#include "ui/ViewController.h"

// An empty tab screen that carries only its tab's title (looked up by `titleKey`): what a tab shows
// while its own screen does not exist. Main thread.
class PlaceholderTabScreen : public ui::ViewController {
public:
    static std::shared_ptr<PlaceholderTabScreen> placeholderTabScreen(std::string titleKey);

    const std::string& titleKey() const { return titleKey_; }
    void loadView() override;

private:
    explicit PlaceholderTabScreen(std::string titleKey);
    const std::string titleKey_;
};
