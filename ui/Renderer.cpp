#include "ui/Renderer.h"

#include <cstdio>

#include "graphics/ImageContext.h"
#include "platform/Error.h"
#include "ui/Screen.h"
#include "ui/View.h"

namespace ui {

void Renderer::render(View& root, graphics::ImageContext& context)
{
    auto keep = root.shared_from_this();
    root.layoutIfNeeded();
    drawView(root, context, 1.0, true);
}

void Renderer::drawView(View& view, graphics::ImageContext& context, double parentAlpha, bool isRoot)
{
    if (view.isHidden()) return;
    double alpha = parentAlpha * view.presentationAlpha();
    if (alpha <= 0.001) return;
    Rect bounds = view.presentationBounds();
    context.saveState();
    if (isRoot) {
        context.translate(-bounds.origin.x, -bounds.origin.y);
    } else {
        Point center = view.presentationCenter();
        context.translate(center.x, center.y);
        AffineTransform t = view.presentationTransform();
        if (!t.isIdentity()) context.concat(t);
        context.translate(-bounds.size.width / 2 - bounds.origin.x, -bounds.size.height / 2 - bounds.origin.y);
    }
    context.setAlpha(alpha);
    double radius = view.cornerRadius();
    Color background = view.presentationBackgroundColor();
    if (!background.isClear()) {
        context.setFillColor(background);
        if (radius > 0)
            context.fillRoundedRect(bounds, radius);
        else
            context.fillRect(bounds);
    }
    if (view.clipsToBounds()) {
        if (radius > 0)
            context.clipToRoundedRect(bounds, radius);
        else
            context.clipToRect(bounds);
    }
    context.saveState();
    view.draw(context, bounds);
    context.restoreState();
    context.setAlpha(alpha);
    for (auto& sub : std::vector(view.subviews()))
        drawView(*sub, context, alpha, false);
    if (view.borderWidth() > 0 && !view.borderColor().isClear()) {
        double w = view.borderWidth();
        context.setStrokeColor(view.borderColor());
        context.setLineWidth(w);
        Rect inner = bounds.insetBy(w / 2, w / 2);
        if (!inner.isNull()) {
            if (radius > 0)
                context.strokeRoundedRect(inner, std::max(0.0, radius - w / 2));
            else
                context.strokeRect(inner);
        }
    }
    context.restoreState();
    view.clearNeedsDisplay();
}

graphics::Image Renderer::renderToImage(View& root, double scale)
{
    if (scale <= 0) scale = Screen::mainScreen().scale();
    graphics::ImageContext context(root.bounds().size, scale);
    render(root, context);
    return context.makeImage();
}

platform::Result<void> Renderer::renderToPNG(View& root, const std::string& path, double scale)
{
    auto data = renderToImage(root, scale).pngData();
    if (!data) return platform::Error { "ui.Renderer", 1, {} };
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return platform::Error { "ui.Renderer", 2, {} };
    bool ok = std::fwrite(data->data(), 1, data->size(), file) == data->size();
    ok = std::fclose(file) == 0 && ok;
    if (!ok) return platform::Error { "ui.Renderer", 3, {} };
    return {};
}

}  // namespace ui
