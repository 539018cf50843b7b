/*
 * Drives the login screen through its states without a network and renders each one in a 1024x768
 * window. Each shot keeps the picture together with the text of the status line at that moment,
 * because the next state overwrites the label. Errors and login results are handed straight to the
 * screen's own callbacks, so the order of the steps decides what each shot shows. At the end the
 * shots go onto one contact sheet on disk, and the status texts and the brightness of the status
 * line are checked against a table in the same order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/LoginViewController.h"
#include "app/LoginViewControllerDelegate.h"
#include "browsing/login/LoginEntryInfo.h"
#include "client/net/QVRESTRequest.h"
#include "client/requests/QVContentManager.h"
#include "graphics/ImageContext.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "platform/StringTable.h"
#include "platform/URLConnection.h"
#include "platform/UserDefaults.h"
#include "shell/UserSettingsManager.h"
#include "testing/MainLoopPump.h"
#include "testing/TempFolder.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Renderer.h"
#include "ui/TextField.h"
#include "ui/Window.h"
#include "ui/qt/QtShutdownLeaks.h"  // once per program

namespace fs = std::filesystem;

namespace {

// Gives the same answer for whatever host is asked. The test keeps a pointer to it and flips the
// answer between two checks of the screen.
class Reachable : public platform::ReachabilityStatusSource {
public:
    platform::NetworkStatus status(const std::string&) override { return answer; }
    std::atomic<platform::NetworkStatus> answer { platform::NetworkStatus::ReachableViaWiFi };
};

// Accepts the callbacks and does nothing with them. It has no remote-scheduler manager to offer,
// so a press of the remote-scheduler login button would end in that step's error.
class NoDelegate : public LoginViewControllerDelegate {
public:
    void loginCompleted(std::shared_ptr<LoginEntryInfo>) override { }
    void loginFailed(const platform::Error&) override { }
    void loginDialogRequestClose() override { }
    std::shared_ptr<RSManager> getRemoteScheduleManager() override { return nullptr; }
};

// Pixels that differ clearly from the screen's dark background.
int brightPixels(const graphics::Image& image, const ui::Rect& area)
{
    // The area is cut to whole pixels and its far edges are left out. The threshold lies between
    // the colours used: the background (18, 22, 30) sums to about 0.27, the status text (255, 140,
    // 110) to about 1.98.
    int count = 0;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
            graphics::Color c = image.colorAt(x, y);
            if (c.red + c.green + c.blue > 1.2) ++count;
        }
    return count;
}

void writePNG(const graphics::Image& image, const fs::path& path)
{
    // The assertion leaves only this helper, which is why it returns void. A picture that cannot
    // be encoded fails the test, and the caller still goes on with the rest.
    auto png = image.pngData();
    ASSERT_TRUE(png);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), std::streamsize(png->size()));
    std::printf("rendered %s\n", path.string().c_str());
}

std::string text(const std::string& key)
{
    return platform::StringTable::shared().localizedString(key, "");
}

}  // namespace

TEST(LoginScreenRender, EmptyFilledEachStatusAndTheRemoteSchedulerStep)
{
    // The time of the test moves only when this clock is advanced, as the "progress" shot does by
    // 0.25 seconds.
    platform::ScopedManualClock clock;
    qvtest::TempFolder folder("login-render");
    platform::UserDefaults defaults(folder / "defaults.plist");
    UserSettingsManager::Environment environment;
    // The settings get a plain pointer to a local, so the shared manager has to be reset again
    // before this function ends.
    environment.userDefaults = &defaults;
    environment.serverAddress = "https://tv.example.net";
    environment.serverPort = "4446";
    UserSettingsManager::resetSharedManagerForTesting(environment);

    auto source = std::make_shared<Reachable>();
    LoginViewController::Environment screenEnvironment;
    // The screen calls this for every check and gets a new monitor on the same source. A changed
    // answer therefore shows at the next checkWSReachability().
    screenEnvironment.reachability
        = [source](const std::string& host) { return platform::Reachability::reachabilityWithSource(source, host); };
    // The screen holds its delegate weakly, so this variable keeps it alive. With the delegate
    // gone, loginBrowserRequestPresentError() returns before it sets any reason.
    auto delegate = std::make_shared<NoDelegate>();
    auto manager = QVContentManager::qvContentManagerWithThreadPoolSize(1);
    auto screen = LoginViewController::loginViewController(delegate, manager, screenEnvironment);
    auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 768));
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    // The screen ignores callbacks from a browser that is not its own, so the calls below must
    // pass this one. The reference ends with uninitializeController().
    auto& browser = *screen->loginBrowser();
    // A new press of the login button clears the reasons; an empty server stops it at its alert.
    auto newAttempt = [&] {
        // The server text is put back afterwards, so that the shot that follows looks like a login
        // to a real server.
        const std::string server = screen->serverAddressField()->text();
        screen->serverAddressField()->setText("");
        screen->loginButtonPressed();
        while (auto alert = ui::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        // Work still queued for the main thread runs now and cannot change the next shot.
        qvtest::drainMainLoop();
        screen->serverAddressField()->setText(server);
    };

    struct Shot {
        std::string name;
        graphics::Image image;
        std::string status;
    };
    std::vector<Shot> shots;
    auto shoot = [&](const std::string& name) {
        // Layout is brought up to date first. At scale 1 a point is a pixel, so view frames can be
        // used directly as pixel areas later.
        window->layoutIfNeeded();
        shots.push_back({ name, ui::Renderer::renderToImage(*window, 1), screen->errorLabel()->text() });
    };

    // The screen may have put the configured server into the field when it appeared. Emptying it
    // and ending the editing gives a shot with no text and no focused field.
    screen->serverAddressField()->setText("");
    window->endEditing(true);
    shoot("empty");
    EXPECT_FALSE(screen->providerLogo()->isHidden());
    EXPECT_FALSE(screen->providerLogo()->image().isNull()) << "the built-in logo without a theme";

    UserSettingsManager::sharedManager()->setDeviceID("0A0B04050E0E");
    // Storing the ID does not by itself change the line on the screen, so the update is asked for.
    screen->updateDeviceIdInUI();
    screen->serverAddressField()->setText("https://tv.example.net");
    screen->accountIdField()->setText("subscriber");
    screen->passwordField()->setText("secret");
    shoot("filled");
    EXPECT_EQ(screen->deviceInfo()->text(), text("DEVICE_INFO_DEVICE_ID") + "0A0B04050E0E");

    // The new answer is seen only when the check runs; calling it here saves waiting for the
    // screen's timer.
    source->answer = platform::NetworkStatus::NotReachable;
    screen->checkWSReachability();
    shoot("connectivity");
    source->answer = platform::NetworkStatus::ReachableViaWiFi;
    // The connectivity reason ranks first in the status line. Left set, it would hide the reason
    // of each failure below.
    screen->checkWSReachability();

    // One error for each branch of loginBrowserRequestPresentError(). The last needs its domain,
    // 403 and the "code" entry together; 401 has no branch of its own and ends up as the
    // credentials problem.
    const std::pair<const char*, platform::Error> failures[] = {
        { "timeout", platform::Error(platform::kURLConnectionErrorDomain, platform::kURLErrorTimedOut) },
        { "credentials", platform::Error(kQVRESTCommonErrorDomain, 401) },
        { "max-devices", platform::Error(kQVRESTCommonErrorDomain, 412) },
        { "different-customer",
            platform::Error(
                kQuorvelErrorDomain, 403, { { "code", "0002-1103" }, { "additionalMessage", "cust-0009" } }) },
    };
    for (const auto& [name, error] : failures) {
        // Reasons stay set until the next press. Without this the "credentials" shot would still
        // show the timeout, which comes earlier in the ranking.
        newAttempt();
        // Puts the screen where a running login would have it; the error callback then has to stop
        // the progress and bring the fields back.
        screen->authenticationActivityStart();
        screen->loginBrowserRequestPresentError(browser, error);
        shoot(name);
    }

    newAttempt();
    screen->authenticationActivityStart();
    qvtest::advanceMainLoop(clock.clock(), 0.25);  // the spinner turns a little
    shoot("progress");
    EXPECT_FALSE(screen->authenticatingLabel()->isHidden());

    // The remote-scheduler step is entered only when server, user name and feature flag are all
    // there. With one missing the login would complete at once.
    auto info = LoginEntryInfo::loginEntryInfo();
    info->setRsServer(std::string("http://127.0.0.1:9/"));
    info->setRsUserName(std::string("rs-subscriber"));
    info->setFeatureRS(true);
    screen->loginBrowserLoginInfoIsUpdated(browser, info);
    // The step moves the focus to its password field; ending the editing leaves no field focused
    // in the picture.
    window->endEditing(true);
    shoot("remote-scheduler");
    EXPECT_FALSE(screen->rsControlsView()->isHidden());
    EXPECT_EQ(screen->rsAccountIdField()->text(), "rs-subscriber");
    // The finish handler can be called without a sign-in under way. It keeps the remote-scheduler
    // step on screen and adds the reason.
    screen->rsLoginFinished(platform::Notification {});  // no task: the sign-in failed
    shoot("remote-scheduler-error");

    // Every shot on one sheet, at half size, and each status line where it belongs.
    const double scale = 0.5;
    const int columns = 3;
    // Rounds up: 10 shots in 3 columns give (10 + 2) / 3 = 4 rows, so the sheet measures 1536 by
    // 1536.
    const int rows = int((shots.size() + columns - 1) / columns);
    graphics::ImageContext sheet({ 1024 * scale * columns, 768 * scale * rows });
    sheet.setFillColor(graphics::Color::fromBytes(60, 60, 60));
    sheet.fillRect(ui::Rect(0, 0, 1024 * scale * columns, 768 * scale * rows));
    for (size_t i = 0; i < shots.size(); ++i) {
        const double x = 1024 * scale * double(i % columns);
        // Whole-number division gives the row. Shot 4 lands in column 1, row 1, at x = 512 and y =
        // 384.
        const double y = 768 * scale * double(i / columns);
        sheet.drawImage(shots[i].image, ui::Rect(x, y, 1024 * scale, 768 * scale));
    }
    const fs::path out = fs::path(QV_BINARY_DIR) / "app";
    writePNG(sheet.makeImage(), out / "login-screen-states.png");
    for (const auto& shot : shots)
        if (shot.name == "filled" || shot.name == "credentials" || shot.name == "remote-scheduler-error")
            writePNG(shot.image, out / ("login-screen-" + shot.name + ".png"));

    // Same order as the calls of shoot() above. An empty key means that the status line has to be
    // blank.
    const std::vector<std::pair<std::string, std::string>> expected = { { "empty", "" }, { "filled", "" },
        { "connectivity", "LOGIN_STATUS_MSG_CONNECTIVITY_PROBLEM" }, { "timeout", "LOGIN_STATUS_MSG_TIMEOUT_PROBLEM" },
        { "credentials", "LOGIN_STATUS_MSG_CREDENTIALS_PROBLEM" },
        { "max-devices", "LOGIN_STATUS_MSG_SUBSCRIBE_MAX_DEVICES_PROBLEM" },
        { "different-customer", "LOGIN_STATUS_MSG_DIFFERENT_CUSTOMER_PROBLEM" }, { "progress", "" },
        { "remote-scheduler", "" }, { "remote-scheduler-error", "RS_LOGIN_ERROR_MSG" } };
    // Stops the test here on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(shots.size(), expected.size());
    const ui::Rect statusLine = screen->errorLabel()->frame();
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].name, expected[i].first);
        const std::string status = expected[i].second.empty() ? "" : text(expected[i].second);
        // Fails when a reason is expected but its text is empty; two empty strings would otherwise
        // compare as equal.
        EXPECT_FALSE(expected[i].second.empty() == false && status.empty())
            << "no English text for " << expected[i].second;
        EXPECT_EQ(shots[i].status, status) << shots[i].name;
        // The label's text alone does not prove that it was drawn, so its pixels are counted too.
        const int lit = brightPixels(shots[i].image, statusLine);
        if (status.empty())
            EXPECT_EQ(lit, 0) << shots[i].name << ": nothing in the status line";
        else
            EXPECT_GT(lit, 100) << shots[i].name << ": the reason is drawn";
    }
    // The logo sits above the fields, the fields inside the screen.
    EXPECT_GT(brightPixels(shots[0].image, screen->providerLogo()->frame()), 500);

    // Timer, observers and browser go first, then the window, then whatever is still queued. The
    // settings are reset last, while the defaults they point to still exist.
    screen->uninitializeController();
    window.reset();
    qvtest::drainMainLoop();
    UserSettingsManager::resetSharedManagerForTesting();
}
