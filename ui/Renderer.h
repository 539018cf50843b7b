#pragma once

#include <string>
#include <vector>

#include "graphics/Image.h"
#include "graphics/Rect.h"
#include "platform/Result.h"

namespace graphics {
class ImageContext;
}

namespace ui {

class View;
class Window;

// Draws a view tree through a graphics image context: each view at its presentation geometry
// (centre, bounds, transform) and alpha, its background colour (with its corner radius), its
// own content (View::draw), its subviews in order (clipped to its bounds when it clips) and its
// border on top. Hidden and fully transparent views and their subviews are skipped, and so is every
// view whose transformed bounds miss the context's clip (a view that does not clip is still looked
// into for subviews that reach into it). The root is drawn in its bounds coordinates at the
// context's origin. Lays the tree out first. Main thread.
class Renderer {
public:
    // The tree, as far as the context's clip reaches.
    static void render(View& root, graphics::ImageContext& context);
    // Draws `area` (the root's bounds coordinates) again: clears it to transparent and draws what
    // reaches into it, clipped to it. Drawing starts at the frontmost view whose opaque background
    // or own opaque drawing (View::drawsOpaquely) covers the whole area, with nothing translucent
    // or turned on the way: what is behind it is neither cleared nor drawn. An area that the opaque
    // backgrounds of subviews side by side cover between them, with nothing translucent or turned
    // above them, is not cleared first either: they paint all of it.
    static void renderArea(View& root, graphics::ImageContext& context, const graphics::Rect& area);
    // One frame of a window into a context that keeps what earlier frames drew (at the context's
    // identity): takes the window's frame (Window::takeFrame), moves the pixels of each copy in turn,
    // then draws each damaged rectangle again with renderArea. Where the context cannot move them
    // (not on whole pixels at its scale), the copies' rectangles are drawn again instead. Answers the
    // rectangles whose pixels changed, copied ones first (none when nothing changed).
    static std::vector<graphics::Rect> renderDamage(Window& window, graphics::ImageContext& context);
    // The same, answering what was copied and what was drawn apart.
    struct FrameDrawn {
        std::vector<graphics::Rect> copied;  // the rectangles of the copies made
        std::vector<graphics::Rect> drawn;
    };
    static FrameDrawn renderFrame(Window& window, graphics::ImageContext& context);
    // The tree in an image of the root's bounds size at the scale (0: the main screen's).
    static graphics::Image renderToImage(View& root, double scale = 0);
    static platform::Result<void> renderToPNG(View& root, const std::string& path, double scale = 0);

private:
    struct Level;
    static void draw(
        View& root, graphics::ImageContext& context, const std::vector<const View*>& occluded, bool drawnOver);
    static void drawView(View& view, graphics::ImageContext& context, Level& level);
    static void drawSubviews(View& view, graphics::ImageContext& context, Level& level);
    static void apply(graphics::ImageContext& context, Level& level);
};

}  // namespace ui
