#pragma once

#include <algorithm>
#include <vector>

#include "graphics/ImageContext.h"
#include "ui/View.h"

// The baseline the drawing benchmarks compare a frame with: the views the frame shows, found once
// with their transforms into the window, drawn straight into a context without the renderer.
namespace visibleviews {

struct Visible {
    ui::View* view;
    ui::AffineTransform toWindow;
    double alpha;
};

// Every view of the tree under `view` that is shown and reaches into `clip` (window coordinates).
inline void collect(
    ui::View& view, const ui::AffineTransform& toWindow, const ui::Rect& clip, double alpha, std::vector<Visible>& out)
{
    if (view.isHidden() || alpha * view.alpha() <= 0.001) return;
    alpha *= view.alpha();
    ui::Rect box = toWindow.apply(view.bounds());
    ui::Rect inside = view.clipsToBounds() ? clip.intersection(box) : clip;
    if (box.intersects(clip)) out.push_back({ &view, toWindow, alpha });
    for (auto& sub : view.subviews())
        collect(*sub, sub->presentationToSuperview().concatenating(toWindow), inside, alpha, out);
}

// Each view's background and content, in order, as a flat list.
inline void drawDirectly(graphics::ImageContext& context, const std::vector<Visible>& visible)
{
    for (const Visible& v : visible) {
        context.saveState();
        context.concat(v.toWindow);
        context.setAlpha(v.alpha);
        ui::Color background = v.view->backgroundColor();
        if (!background.isClear()) {
            context.setFillColor(background);
            context.fillRect(v.view->bounds());
        }
        v.view->draw(context, v.view->bounds());
        context.restoreState();
    }
}

// The statistic the benchmarks report beside the mean: the fastest repetition.
inline double fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

}  // namespace visibleviews
