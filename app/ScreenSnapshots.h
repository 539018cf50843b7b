#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Timer;
}

class AppDelegate;

// Writes the program's main screens to PNG files in a folder, driving the window as a user would:
// the login screen as it comes up ("login.png"), then it presses the login button with what the
// fields hold and, once the tabs show, selects each tab in turn and writes it ("<n>-<tab title>.png",
// e.g. "1-live-tv.png") after it had a few seconds to fetch its content. A login that fails or takes
// longer than `loginTimeout` writes "login-failed.png" and stops; with an empty account or password
// field only the login screen is written. Main thread; the steps run on the
// main run loop's timers, so the application goes on as usual in between.
class ScreenSnapshots {
public:
    struct Options {
        double settleSeconds = 3;  // how long each screen gets before it is written
        double loginTimeout = 60;
    };

    // Told, once all is done, whether every screen was written and the files written.
    using Done = std::function<void(bool written, const std::vector<std::filesystem::path>& files)>;

    ScreenSnapshots(std::weak_ptr<AppDelegate> application, std::filesystem::path folder, Done done);
    ScreenSnapshots(std::weak_ptr<AppDelegate> application, std::filesystem::path folder, Done done, Options options);
    ~ScreenSnapshots();
    ScreenSnapshots(const ScreenSnapshots&) = delete;
    ScreenSnapshots& operator=(const ScreenSnapshots&) = delete;

    void start();

    // "Live TV" -> "live-tv": lower-case letters and digits, every other run of characters one dash.
    static std::string fileNameFor(const std::string& title);

private:
    enum class Step { LoginScreen, LoggingIn, Tab, Finished };

    void tick();
    bool write(const std::string& name);
    void finish(bool written);

    std::weak_ptr<AppDelegate> application_;
    std::filesystem::path folder_;
    Done done_;
    Options options_;
    std::shared_ptr<platform::Timer> timer_;
    Step step_ = Step::LoginScreen;
    double waited_ = 0;
    int tab_ = 0;
    bool allWritten_ = true;
    std::vector<std::filesystem::path> files_;
};
