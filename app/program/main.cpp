// The qvtablet program: the application in a window.
//
//   qvtablet [--server URL] [--snapshot PNG] [--quit-after-start]
//
// --server URL          the back office to talk to ("https://host:port"); else QV_BACKOFFICE_ADDRESS
//                       and QV_BACKOFFICE_PORT, else the built-in address
// --snapshot PNG        once the window is up, writes what it shows to the PNG file
// --quit-after-start    starts, shows the window, lets the first activation run and quits
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/AppDelegate.h"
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
    std::string snapshot;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quit-after-start") == 0) {
            quitAfterStart = true;
        } else if (std::strcmp(argv[i], "--snapshot") == 0 && i + 1 < argc) {
            snapshot = argv[++i];
        } else if (std::strcmp(argv[i], "--server") == 0 && i + 1 < argc) {
            if (!applyServer(argv[++i])) {
                std::fprintf(stderr, "qvtablet: --server wants a URL such as https://host:4446\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: qvtablet [--server URL] [--snapshot PNG] [--quit-after-start]\n");
            return 2;
        }
    }

    int status = 0;
    {
        auto application = AppDelegate::appDelegate();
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
        std::fprintf(stderr, "qvtablet: quit with status %d\n", status);
    }
    return status;
}
