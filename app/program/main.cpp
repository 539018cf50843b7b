// The qvtablet program: the application in a window.
//
//   qvtablet [--server URL] [--snapshot PNG] [--snapshot-screens FOLDER] [--quit-after-start]
//
// --server URL                the back office to talk to ("https://host:port"); else QV_BACKOFFICE_ADDRESS
//                             and QV_BACKOFFICE_PORT. With neither, the program starts the demo operator
//                             on 127.0.0.1 and the login screen offers its subscriber
// --snapshot PNG              once the window is up, writes what it shows to the PNG file
// --snapshot-screens FOLDER   writes the login screen, logs in with what it shows and writes every
//                             tab to PNG files in the folder, then quits
// --quit-after-start          starts, shows the window, lets the first activation run and quits
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/EmbeddedDemo.h"
#include "app/ScreenSnapshots.h"
#include "platform/RunLoop.h"
#include "ui/Renderer.h"
#include "ui/Window.h"
#include "ui/qt/QtShutdownLeaks.h"
#include "ui/qt/WindowHost.h"

namespace {

// Splits "scheme://host[:port][/...]" into the address ("scheme://host") and the port text.
bool applyServer(const std::string& url)
{
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    const auto hostStart = scheme + 3;
    const auto pathStart = url.find('/', hostStart);
    const std::string hostPort
        = url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
    if (hostPort.empty()) return false;
    std::string address = url.substr(0, hostStart);
    const auto colon = hostPort.rfind(':');
    const bool bracketed = hostPort.front() == '[';
    if (colon != std::string::npos && (!bracketed || hostPort[colon - 1] == ']')) {
        address += hostPort.substr(0, colon);
        setenv("QV_BACKOFFICE_PORT", hostPort.substr(colon + 1).c_str(), 1);
    } else {
        address += hostPort;
        setenv("QV_BACKOFFICE_PORT", "", 1);
    }
    setenv("QV_BACKOFFICE_ADDRESS", address.c_str(), 1);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bool quitAfterStart = false;
    bool serverGiven = false;
    std::string snapshot;
    std::string screensFolder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quit-after-start") == 0) {
            quitAfterStart = true;
        } else if (std::strcmp(argv[i], "--snapshot") == 0 && i + 1 < argc) {
            snapshot = argv[++i];
        } else if (std::strcmp(argv[i], "--snapshot-screens") == 0 && i + 1 < argc) {
            screensFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--server") == 0 && i + 1 < argc) {
            if (!applyServer(argv[++i])) {
                std::fprintf(stderr, "qvtablet: --server wants a URL such as https://host:4446\n");
                return 2;
            }
            serverGiven = true;
        } else {
            std::fprintf(stderr,
                "usage: qvtablet [--server URL] [--snapshot PNG] [--snapshot-screens FOLDER] [--quit-after-start]\n");
            return 2;
        }
    }

    // Without a configured back office the demo operator runs inside the program, on loopback; it
    // outlives the application, which talks to it until it is gone.
    std::unique_ptr<EmbeddedDemo> demo;
    if (!serverGiven && !EmbeddedDemo::backOfficeConfigured()) {
        std::string why;
        demo = EmbeddedDemo::start(why);
        if (!demo) {
            std::fprintf(stderr, "qvtablet: the demo operator could not start (%s); name a back office with --server\n",
                why.c_str());
            return 1;
        }
        std::fprintf(stderr, "qvtablet: demo operator on %s, account %s\n", demo->serverText().c_str(),
            demo->suggestedLogin().accountId.c_str());
    }

    int status = 0;
    {
        AppDelegate::Services services;
        if (demo) demo->configure(services);
        auto application = AppDelegate::appDelegate(std::move(services));
        application->applicationDidFinishLaunching();
        ui::WindowHost host(application->window());
        std::weak_ptr<AppDelegate> weak = application;
        host.setLifecycleHandler([weak](ui::WindowHost::LifecycleEvent event) {
            auto app = weak.lock();
            if (!app) return;
            switch (event) {
            case ui::WindowHost::LifecycleEvent::DidBecomeActive:
                app->applicationDidBecomeActive();
                break;
            case ui::WindowHost::LifecycleEvent::WillResignActive:
                app->applicationWillResignActive();
                break;
            case ui::WindowHost::LifecycleEvent::WillTerminate:
                app->applicationWillTerminate();
                break;
            }
        });
        host.show();
        std::unique_ptr<ScreenSnapshots> screens;
        int screensStatus = 0;
        if (!screensFolder.empty()) {
            screens = std::make_unique<ScreenSnapshots>(
                weak, screensFolder, [&host, &screensStatus](bool written, const std::vector<std::filesystem::path>&) {
                    screensStatus = written ? 0 : 1;
                    host.close();
                });
            screens->start();
        }
        platform::RunLoop::main().perform(
            [&] {
                if (!snapshot.empty()) {
                    auto written = ui::Renderer::renderToPNG(*application->window(), snapshot);
                    std::fprintf(stderr, "qvtablet: %s %s\n", written ? "wrote" : "could not write", snapshot.c_str());
                }
                if (quitAfterStart) host.close();
            },
            0);
        status = host.exec();
        if (status == 0) status = screensStatus;
        std::fprintf(stderr, "qvtablet: quit with status %d\n", status);
    }
    return status;
}
