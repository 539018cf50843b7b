#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include "graphics/Color.h"
#include "graphics/ImageContext.h"
#include "graphics/Size.h"

namespace graphics {

// The painter behind an ImageContext. It either owns its bitmap, or paints through a painter
// the view toolkit owns (a window's backing store): make one with wrapping(), hand it to
// ImageContext(std::unique_ptr<Impl>), and keep the painter alive and active for the context's
// lifetime. The painter's transform at that moment becomes the context's identity.
struct ImageContext::Impl {
    struct State {
        Color fill = Color::blackColor();
        Color stroke = Color::blackColor();
        double lineWidth = 1;
        LineCap cap = LineCap::Butt;
        LineJoin join = LineJoin::Miter;
        double alpha = 1;
        InterpolationQuality quality = InterpolationQuality::High;
        // The bounding box of the clip in the painter's device coordinates, kept beside the painter's
        // own clip so that asking for it never builds a clip path.
        QRectF clip;
    };

    static std::unique_ptr<Impl> wrapping(QPainter& painter, Size size, double scale);

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();

    QImage target;  // the own bitmap; null when wrapping
    QPainter ownPainter;  // active on `target` when there is one
    QPainter* painter = nullptr;
    QTransform base;  // device transform of the user identity
    Size size;
    double scale = 1;
    State state;
    std::vector<State> saved;
    QPainter& p() { return *painter; }
};

QColor toQColor(const Color& color);
QPainterPath toQPainterPath(const Path& path);
QTransform toQTransform(const AffineTransform& t);
AffineTransform fromQTransform(const QTransform& t);

}  // namespace graphics
