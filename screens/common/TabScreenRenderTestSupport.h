#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Image.h"
#include "platform/Clock.h"
#include "testing/MainLoopPump.h"
#include "ui/Renderer.h"
#include "ui/TabBarController.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace qvtest {

// Writes what `root` shows to build/screens/<fileName> and answers the picture.
inline graphics::Image writeScreenPNG(ui::View& root, const std::string& fileName)
{
    const auto folder = std::filesystem::path(QV_BINARY_DIR) / "screens";
    std::filesystem::create_directories(folder);
    const auto out = folder / fileName;
    EXPECT_TRUE(ui::Renderer::renderToPNG(root, out.string(), 1)) << out;
    std::printf("rendered %s\n", out.string().c_str());
    return ui::Renderer::renderToImage(root, 1);
}

// Shows the tab screens in a tab bar in a 1024 x 768 window, the one at `selected` selected, lets what moves
// come to rest, and writes what the window shows to build/screens/<fileName>. Answers the picture.
inline graphics::Image renderTabScreens(const std::vector<std::shared_ptr<ui::ViewController>>& screens,
    const std::string& fileName, platform::ManualClock& clock, int selected = 0)
{
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers(screens);
    tabs->setSelectedIndex(selected);
    auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 768));
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    advanceMainLoop(clock, 1);
    window->layoutIfNeeded();
    return writeScreenPNG(*window, fileName);
}

// Pixels of `area` that differ clearly from the colour at its top left corner: something is drawn.
inline int drawnPixels(const graphics::Image& image, const ui::Rect& area)
{
    const graphics::Color base = image.colorAt(int(area.minX()), int(area.minY()));
    int count = 0;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
            const graphics::Color c = image.colorAt(x, y);
            const double d = std::abs(c.red - base.red) + std::abs(c.green - base.green) + std::abs(c.blue - base.blue);
            if (d > 0.3) ++count;
        }
    return count;
}

}  // namespace qvtest
