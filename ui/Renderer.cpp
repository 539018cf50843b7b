#include "ui/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <typeinfo>

#include "graphics/ImageContext.h"
#include "platform/Error.h"
#include "ui/Screen.h"
#include "ui/View.h"
#include "ui/ViewAnimation.h"
#include "ui/Window.h"

namespace ui {

// One view on its way through the renderer. The context is given a level's state (saved,
// transformed, its alpha set) only once something of the level or below it is drawn: a view that
// misses the clip but may hold subviews that reach into it costs no context state.
struct Renderer::Level {
    Level* parent = nullptr;
    AffineTransform local;  // the view's coordinates to its superview's (the root's: to the context's)
    AffineTransform toRoot;  // the view's coordinates to the context's, as they were at the start
    Rect clip;  // the box that may be drawn, in the context's coordinates at the start
    double alpha = 1;
    bool animating = false;  // animations run: kept extents may lag behind the presentation
    bool applied = false;  // the context holds this level's state
    // While the views on the way to an occluder are drawn: the rest of that way, starting with
    // this view's subview on it. This view and what it draws before that subview are hidden.
    const View* const* occluded = nullptr;
    size_t occludedDepth = 0;
    bool occluderDrawsOver = false;  // the occluder's own drawing covers the area, not its background
    bool skipBackground = false;  // this view is that occluder
};

namespace {

bool onlyMoves(const AffineTransform& t)
{
    return t.a == 1 && t.b == 0 && t.c == 0 && t.d == 1;
}

// How a subview placed plainly by its frame (not animated, not transformed) moves its own
// coordinates into those its superview's `toRoot` leads to, when that only moves: found without
// making the subview's transform.
std::optional<Point> plainMove(const View& sub, const AffineTransform& toRoot)
{
    if (!onlyMoves(toRoot) || sub.hasAnimations() || !sub.transform().isIdentity()) return std::nullopt;
    const Rect b = sub.bounds();
    const Point c = sub.center();
    return Point { toRoot.tx + c.x - b.origin.x - b.size.width / 2, toRoot.ty + c.y - b.origin.y - b.size.height / 2 };
}

// Whether the view's own background paints every point of `area` (context coordinates) opaque.
bool paintsOver(const View& view, const AffineTransform& toRoot, const Rect& area)
{
    if (view.presentationBackgroundColor().alpha < 1 || view.cornerRadius() > 0) return false;
    if (toRoot.b != 0 || toRoot.c != 0) return false;  // turned: its box is more than its bounds
    return toRoot.apply(view.presentationBounds()).contains(area);
}

// Whether the view's own drawing paints every point of `area` opaque.
bool drawsOver(const View& view, const AffineTransform& toRoot, const Rect& area)
{
    if (toRoot.b != 0 || toRoot.c != 0) return false;
    auto inverse = toRoot.inverted();
    return inverse && view.drawsOpaquely(inverse->apply(area));
}

// The way from `view` to the frontmost view under it whose background or own drawing covers `area`
// entirely, with nothing translucent on the way: what lies behind it in `area` need not be drawn.
// `view` itself covers the area with its box. `drawnOver` tells the second case.
bool findOccluder(
    const View& view, const AffineTransform& toRoot, const Rect& area, std::vector<const View*>& way, bool& drawnOver)
{
    way.push_back(&view);
    const auto& subviews = view.subviews();
    // A run of subviews whose joint box does not hold the area holds no view that covers it.
    const std::vector<Rect>* runs = onlyMoves(toRoot) ? view.subviewRunBoxes() : nullptr;
    const Rect areaHere = runs ? area.offsetBy(-toRoot.tx, -toRoot.ty) : Rect::null();
    for (size_t i = subviews.size(); i-- > 0;) {  // front to back
        if (runs && ((i + 1) % View::kSubviewRun == 0 || i + 1 == subviews.size())) {
            const Rect& box = (*runs)[i / View::kSubviewRun];
            if (!box.isNull() && !box.contains(areaHere)) {
                i -= i % View::kSubviewRun;  // to the run's first; the loop steps past it
                continue;
            }
        }
        const View& sub = *subviews[i];
        if (sub.isHidden() || sub.presentationAlpha() < 1) continue;
        if (auto move = plainMove(sub, toRoot); move && !sub.bounds().offsetBy(move->x, move->y).contains(area))
            continue;
        AffineTransform t = sub.presentationToSuperview().concatenating(toRoot);
        if (!t.apply(sub.presentationBounds()).contains(area)) continue;
        // Below a view whose clip is less than its box (rounded corners, a turn) the area may be cut.
        if (sub.clipsToBounds() && (sub.cornerRadius() > 0 || t.b != 0 || t.c != 0)) continue;
        if (findOccluder(sub, t, area, way, drawnOver)) return true;
    }
    if (drawsOver(view, toRoot, area)) {
        drawnOver = true;
        return true;
    }
    if (paintsOver(view, toRoot, area)) return true;
    way.pop_back();
    return false;
}

// `rest` less the box: what of it the box leaves uncovered, in at most four pieces per rectangle.
void subtract(std::vector<Rect>& rest, const Rect& box)
{
    std::vector<Rect> out;
    for (const Rect& r : rest) {
        if (!r.intersects(box)) {
            out.push_back(r);
            continue;
        }
        const double top = std::max(r.minY(), box.minY()), bottom = std::min(r.maxY(), box.maxY());
        if (box.minY() > r.minY()) out.push_back(Rect(r.minX(), r.minY(), r.width(), box.minY() - r.minY()));
        if (box.maxY() < r.maxY()) out.push_back(Rect(r.minX(), box.maxY(), r.width(), r.maxY() - box.maxY()));
        if (box.minX() > r.minX()) out.push_back(Rect(r.minX(), top, box.minX() - r.minX(), bottom - top));
        if (box.maxX() < r.maxX()) out.push_back(Rect(box.maxX(), top, r.maxX() - box.maxX(), bottom - top));
    }
    rest = std::move(out);
}

// Whether opaque views side by side paint every point of `area` between them, where no single one
// covers it (a screen of a few opaque panels): on the way down through the frontmost views whose box
// covers the area, with nothing translucent, turned or rounded on the way, the opaque backgrounds of
// one view's subviews together cover it. Then the area need not be cleared before it is drawn.
bool tiledByOpaqueSubviews(const View& view, const AffineTransform& toRoot, const Rect& area, int depth = 0)
{
    constexpr size_t kMaxPieces = 32;  // past that the tiling is not worth finding
    std::vector<Rect> rest { area };
    const View* inner = nullptr;
    AffineTransform innerToRoot;
    const auto& subviews = view.subviews();
    for (size_t i = subviews.size(); i-- > 0 && !rest.empty() && rest.size() <= kMaxPieces;) {
        const View& sub = *subviews[i];
        if (sub.isHidden() || sub.presentationAlpha() < 1) continue;
        AffineTransform t = sub.presentationToSuperview().concatenating(toRoot);
        if (t.b != 0 || t.c != 0) continue;
        Rect box = t.apply(sub.presentationBounds());
        if (!inner && box.contains(area) && !(sub.clipsToBounds() && sub.cornerRadius() > 0)) {
            inner = &sub;
            innerToRoot = t;
        }
        if (sub.presentationBackgroundColor().alpha >= 1 && sub.cornerRadius() <= 0) subtract(rest, box);
    }
    if (rest.empty()) return true;
    return inner && depth < 16 && tiledByOpaqueSubviews(*inner, innerToRoot, area, depth + 1);
}

AffineTransform rootPlacement(const View& root)
{
    Rect bounds = root.presentationBounds();
    return AffineTransform::translation(-bounds.origin.x, -bounds.origin.y);
}

}  // namespace

void Renderer::apply(graphics::ImageContext& context, Level& level)
{
    if (level.applied) return;
    if (level.parent) apply(context, *level.parent);
    context.saveState();
    context.concat(level.local);
    context.setAlpha(level.alpha);
    level.applied = true;
}

void Renderer::render(View& root, graphics::ImageContext& context)
{
    draw(root, context, {}, false);
}

void Renderer::draw(
    View& root, graphics::ImageContext& context, const std::vector<const View*>& occluded, bool drawnOver)
{
    auto keep = root.shared_from_this();
    root.layoutIfNeeded();
    if (root.isHidden()) return;
    Level level;
    level.alpha = root.presentationAlpha();
    if (level.alpha <= 0.001) return;
    level.local = rootPlacement(root);
    level.toRoot = level.local;
    level.clip = context.clipBoundingBox();
    if (level.clip.isEmpty()) return;
    level.animating = ViewAnimation::runningCount() > 0;
    level.occluderDrawsOver = drawnOver;
    if (occluded.size() > 1 && occluded.front() == &root) {
        level.occluded = occluded.data() + 1;
        level.occludedDepth = occluded.size() - 1;
    } else if (occluded.size() == 1 && occluded.front() == &root) {
        level.skipBackground = drawnOver;
    }
    drawView(root, context, level);
}

void Renderer::drawView(View& view, graphics::ImageContext& context, Level& level)
{
    Rect bounds = view.presentationBounds();
    Rect box = level.toRoot.apply(bounds);
    if (!box.intersects(level.clip)) {
        // Only the subviews of a view that does not clip can still reach into the clip. Its kept
        // extent says whether any does, except while animations move views under it.
        if (view.clipsToBounds() || view.subviews().empty()) return;
        if (level.animating || level.toRoot.apply(view.visualExtent()).intersects(level.clip))
            drawSubviews(view, context, level);
        if (level.applied) context.restoreState();
        return;
    }
    auto keep = view.shared_from_this();  // its own drawing may let go of it
    apply(context, level);
    bool behind = level.occludedDepth > 0;  // an occluder in front hides its own painting
    double radius = view.cornerRadius();
    Color background = view.presentationBackgroundColor();
    if (!background.isClear() && !behind && !level.skipBackground) {
        context.setFillColor(background);
        if (radius > 0)
            context.fillRoundedRect(bounds, radius);
        else
            context.fillRect(bounds);
    }
    if (view.clipsToBounds()) {
        if (radius > 0)
            context.clipToRoundedRect(bounds, radius);
        else if (!(box.contains(level.clip) && level.toRoot.b == 0 && level.toRoot.c == 0))
            context.clipToRect(bounds);  // unless its bounds hold all that may be drawn anyway
        level.clip = level.clip.intersection(box);
    }
    bool bordered = view.borderWidth() > 0 && !view.borderColor().isClear();
    if (!behind && typeid(view) != typeid(View)) {  // a plain view draws nothing of its own
        Rect dirty = bounds;
        if (auto inverse = level.toRoot.inverted()) dirty = inverse->apply(level.clip).intersection(bounds);
        // What the view's drawing changes in the context is put back before its subviews and its
        // border; a view with neither (most labels) is put back by its level's own restore.
        bool last = view.subviews().empty() && !bordered;
        if (!last) context.saveState();
        view.draw(context, dirty);
        if (!last) context.restoreState();
    }
    drawSubviews(view, context, level);
    if (bordered) {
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
}

void Renderer::drawSubviews(View& view, graphics::ImageContext& context, Level& level)
{
    // By index, without a copy: a frame looks at thousands of views and draws a few. Drawing does
    // not change the tree; were it to, no view is skipped or drawn twice unless the list moved.
    const auto& subviews = view.subviews();
    size_t first = 0;
    if (level.occludedDepth > 0) {  // what lies before the way to the occluder is hidden by it
        while (first < subviews.size() && subviews[first].get() != level.occluded[0])
            ++first;
    }
    // Where the level only moves (no scale, no turn), runs of subviews whose box misses the clip
    // are passed over whole (while no animation runs: kept extents may lag), and a subview placed
    // plainly by its frame that misses the clip, with nothing of it reaching out, without a level
    // of its own: the rows of a guide and the slots of its ruler are thousands of such views.
    const std::vector<Rect>* runs
        = onlyMoves(level.toRoot) && !level.animating ? view.subviewRunBoxes() : nullptr;
    const Rect clipHere = runs ? level.clip.offsetBy(-level.toRoot.tx, -level.toRoot.ty) : Rect::null();
    for (size_t i = first; i < subviews.size(); ++i) {
        if (runs && i % View::kSubviewRun == 0 && !(i == first && level.occludedDepth > 0)) {
            const Rect& box = (*runs)[i / View::kSubviewRun];
            if (!box.isNull() && !box.intersects(clipHere)) {
                i += View::kSubviewRun - 1;
                continue;
            }
        }
        View& sub = *subviews[i];
        if (sub.isHidden()) continue;
        if (!(i == first && level.occludedDepth > 0)) {
            if (auto move = plainMove(sub, level.toRoot);
                move && !sub.bounds().offsetBy(move->x, move->y).intersects(level.clip)) {
                if (sub.clipsToBounds() || sub.subviews().empty()) continue;
                if (!level.animating && !sub.visualExtent().offsetBy(move->x, move->y).intersects(level.clip))
                    continue;
            }
        }
        Level child;
        child.alpha = level.alpha * sub.presentationAlpha();
        if (child.alpha <= 0.001) continue;
        child.parent = &level;
        child.local = sub.presentationToSuperview();
        child.toRoot = child.local.concatenating(level.toRoot);
        child.clip = level.clip;
        child.animating = level.animating;
        if (i == first && level.occludedDepth > 0) {
            child.occluded = level.occluded + 1;
            child.occludedDepth = level.occludedDepth - 1;
            child.occluderDrawsOver = level.occluderDrawsOver;
            child.skipBackground = child.occludedDepth == 0 && level.occluderDrawsOver;
        }
        drawView(sub, context, child);
    }
}

void Renderer::renderArea(View& root, graphics::ImageContext& context, const Rect& area)
{
    Rect bounds = root.bounds();
    Rect r = area.offsetBy(-bounds.origin.x, -bounds.origin.y);
    if (r.isEmpty()) return;
    auto keep = root.shared_from_this();
    root.layoutIfNeeded();
    // Behind an opaque view that covers the whole area nothing shows: drawing starts at it, and
    // the area need not be cleared.
    std::vector<const View*> occluded;
    bool drawnOver = false;
    bool tiled = false;
    AffineTransform placement = rootPlacement(root);
    if (!root.isHidden() && root.presentationAlpha() >= 1 && placement.apply(root.presentationBounds()).contains(r)) {
        findOccluder(root, placement, r, occluded, drawnOver);
        tiled = occluded.empty() && tiledByOpaqueSubviews(root, placement, r);
    }
    context.saveState();
    // A clip costs every later drawing operation something: none when it would cut nothing.
    if (!r.contains(context.clipBoundingBox())) context.clipToRect(r);
    if (occluded.empty() && !tiled) context.clearRect(r);
    draw(root, context, occluded, drawnOver);
    context.restoreState();
}

Renderer::FrameDrawn Renderer::renderFrame(Window& window, graphics::ImageContext& context)
{
    auto keep = window.shared_from_this();
    Window::Frame frame = window.takeFrame();
    FrameDrawn out;
    bool moved = true;
    for (const Window::Copy& copy : frame.copies) {
        if (!context.moveRect(copy.rect, copy.by.x, copy.by.y)) {
            moved = false;
            break;
        }
        out.copied.push_back(copy.rect);
    }
    if (!moved) {
        // Copies that moved leave their pixels where the damage does not reach; what every copy's
        // rectangle shows is drawn again (damage outside them is where it was without the copies).
        out.copied.clear();
        std::vector<Rect> all;
        for (const Window::Copy& copy : frame.copies)
            all.push_back(copy.rect);
        all.insert(all.end(), frame.damage.begin(), frame.damage.end());
        frame.damage.clear();
        for (size_t i = 0; i < all.size(); ++i) {
            bool inside = false;  // in another (the first of equal ones is kept)
            for (size_t j = 0; j < all.size() && !inside; ++j)
                inside = j != i && all[j].contains(all[i]) && (all[j] != all[i] || j < i);
            if (!inside) frame.damage.push_back(all[i]);
        }
    }
    for (const Rect& r : frame.damage)
        renderArea(window, context, r);
    out.drawn = std::move(frame.damage);
    return out;
}

std::vector<Rect> Renderer::renderDamage(Window& window, graphics::ImageContext& context)
{
    FrameDrawn frame = renderFrame(window, context);
    std::vector<Rect> changed = std::move(frame.copied);
    changed.insert(changed.end(), frame.drawn.begin(), frame.drawn.end());
    return changed;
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
