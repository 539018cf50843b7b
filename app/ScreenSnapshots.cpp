/*
 * Runs a small state machine off a repeating timer: each tick adds a quarter of a second to
 * waited_ and looks at the live screens, so the main run loop is not held up by waiting. The steps
 * go from LoginScreen through LoggingIn to Tab, and waited_ starts from zero again for the login
 * and for each tab. tick ends the run through finish, which stops the timer and reports the
 * result.
 */
#include "app/ScreenSnapshots.h"

#include <cctype>
#include <cstdio>
#include <system_error>

#include "app/AppDelegate.h"
#include "app/LoginViewController.h"
#include "app/RootViewController.h"
#include "platform/RunLoop.h"
#include "ui/Renderer.h"
#include "ui/TextField.h"
#include "ui/Window.h"

namespace {

constexpr double kTick = 0.25;

}  // namespace

ScreenSnapshots::ScreenSnapshots(std::weak_ptr<AppDelegate> application, std::filesystem::path folder, Done done)
    : ScreenSnapshots(std::move(application), std::move(folder), std::move(done), Options {})
{
}

ScreenSnapshots::ScreenSnapshots(
    std::weak_ptr<AppDelegate> application, std::filesystem::path folder, Done done, Options options)
    : application_(std::move(application))
    , folder_(std::move(folder))
    , done_(std::move(done))
    , options_(options)
{
}

ScreenSnapshots::~ScreenSnapshots()
{
    // The timer's callback holds a raw pointer to this object, so it must not fire after
    // destruction.
    if (timer_) timer_->invalidate();
}

void ScreenSnapshots::start()
{
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    timer_ = platform::RunLoop::main().scheduleTimer(kTick, true, [this](platform::Timer&) { tick(); });
}

std::string ScreenSnapshots::fileNameFor(const std::string& title)
{
    std::string name;
    // Unsigned, because isalnum and tolower are undefined for negative values other than EOF. "On
    // Demand (HD)" gives "on-demand-hd": the space and the opening bracket add one dash between
    // them, and the dash of the closing one is popped at the end.
    for (unsigned char c : title) {
        if (std::isalnum(c))
            name += char(std::tolower(c));
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    while (!name.empty() && name.back() == '-')
        name.pop_back();
    return name.empty() ? "screen" : name;
}

void ScreenSnapshots::tick()
{
    auto app = application_.lock();
    if (!app || step_ == Step::Finished) return finish(false);
    auto root = app->rootViewController();
    auto login = root ? root->loginViewController() : nullptr;
    if (!root || !login) return finish(false);
    waited_ += kTick;

    switch (step_) {
    case Step::LoginScreen:
        // The screen is up once its server field is filled; the theme's logo gets a moment more.
        if (!root->isLoginDialogPresented() || !login->isViewLoaded() || login->serverAddressField()->text().empty()
            || waited_ < options_.settleSeconds)
            return;
        if (!write("login")) allWritten_ = false;
        if (login->accountIdField()->text().empty() || login->passwordField()->text().empty()) {
            std::fprintf(stderr, "qvtablet: the login screen offers no account: only the login screen is written\n");
            return finish(allWritten_);
        }
        step_ = Step::LoggingIn;
        // The login timeout counts from the button press, not from start().
        waited_ = 0;
        login->loginButtonPressed();
        return;
    case Step::LoggingIn:
        // Both conditions are needed, since the dialog can also be closed without a login.
        if (!root->isLoginDialogPresented() && app->getLoginInfo()) {
            step_ = Step::Tab;
            waited_ = 0;
            tab_ = 0;
            if (!root->viewControllers().empty()) root->setSelectedIndex(0);
            return;
        }
        // With the default of 60 s and ticks of 0.25 s this is reached at the 240th tick after the
        // button press.
        if (waited_ >= options_.loginTimeout) {
            write("login-failed");
            std::fprintf(stderr, "qvtablet: the login did not complete within %.0f s\n", options_.loginTimeout);
            return finish(false);
        }
        return;
    case Step::Tab: {
        const auto& tabs = root->viewControllers();
        // Tested before the wait, so the run ends at the tick after the last tab is written, or at
        // the first tick of this step when there are no tabs. tab_ counts from 0, the file names
        // from 1.
        if (tab_ >= int(tabs.size())) return finish(allWritten_);
        if (waited_ < options_.settleSeconds) return;
        const std::string title = tabs[tab_]->tabBarItem().title.empty() ? tabs[tab_]->title()
                                                                         : tabs[tab_]->tabBarItem().title;
        if (!write(std::to_string(tab_ + 1) + "-" + fileNameFor(title))) allWritten_ = false;
        ++tab_;
        waited_ = 0;
        if (tab_ < int(tabs.size())) root->setSelectedIndex(tab_);
        return;
    }
    case Step::Finished:
        return;
    }
}

bool ScreenSnapshots::write(const std::string& name)
{
    auto app = application_.lock();
    if (!app || !app->window()) return false;
    const auto path = folder_ / (name + ".png");
    const auto written = ui::Renderer::renderToPNG(*app->window(), path.string());
    std::fprintf(stderr, "qvtablet: %s %s\n", written ? "wrote" : "could not write", path.c_str());
    // Only files that were really written are reported to done_.
    if (written) files_.push_back(path);
    return bool(written);
}

void ScreenSnapshots::finish(bool written)
{
    // A second call finds the step finished and no timer, and does nothing, so the result is told
    // once.
    if (step_ == Step::Finished && !timer_) return;
    step_ = Step::Finished;
    if (timer_) timer_->invalidate();
    timer_.reset();
    if (auto done = std::move(done_)) done(written, files_);
}
