#pragma once

#include <string>

#include "graphics/Image.h"
#include "platform/Result.h"

namespace graphics {
class ImageContext;
}

namespace ui {

class View;

// Draws a view tree through a graphics image context: each view at its presentation geometry
// (centre, bounds, transform) and alpha, its background colour (with its corner radius), its
// own content (View::draw), its subviews in order (clipped to its bounds when it clips) and its
// border on top. Hidden and fully transparent views and their subviews are skipped. Lays the tree
// out first. The root is drawn in its bounds coordinates at the context's origin. Main thread.
class Renderer {
public:
    static void render(View& root, graphics::ImageContext& context);
    // The tree in an image of the root's bounds size at the scale (0: the main screen's).
    static graphics::Image renderToImage(View& root, double scale = 0);
    static platform::Result<void> renderToPNG(View& root, const std::string& path, double scale = 0);

private:
    static void drawView(View& view, graphics::ImageContext& context, double parentAlpha, bool isRoot);
};

}  // namespace ui
