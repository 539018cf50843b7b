/*
 * Does all layout work in the constructor and keeps the result in a shared, constant Impl that the
 * getters merely read. The text is first broken into lines by layOutText, then each line is shaped
 * into glyph runs of its own. Lines and glyph lists run in parallel, one list for each line.
 */
#include "graphics/TextLayout.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <QTextLayout>
#include <QTextOption>

#include "graphics/qt/GuiApplication.h"
#include "graphics/qt/TextLayoutImpl.h"

namespace graphics {

namespace {

// Relaxed order is enough, as the counter publishes no other data.
std::atomic<uint64_t> made { 0 };

// The glyphs of one finished line, shaped on its own so that what is drawn is exactly the line's text
// (shortened lines end in an ellipsis that the paragraph's own layout never had).
QList<QGlyphRun> shape(const QString& line, const QFont& font)
{
    // The caller still stores this empty list, which keeps glyph indexes in step with line
    // indexes.
    if (line.isEmpty()) return {};
    QTextLayout layout(line, font, const_cast<QPaintDevice*>(&metricsDevice()));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine only = layout.createLine();
    if (only.isValid()) {
        // Only one line is created, so it must be wide enough to take the whole string.
        only.setLineWidth(1e9);
        only.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
    return layout.glyphRuns();
}

// One Impl serves every default-made layout, so the getters need no special case for it.
const std::shared_ptr<const TextLayout::Impl>& empty()
{
    static const auto none = std::make_shared<const TextLayout::Impl>();
    return none;
}

}  // namespace

TextLayout::TextLayout()
    : impl_(empty())
{
}

TextLayout::TextLayout(std::string_view text, const Font& font, double width, LineBreakMode mode, int maxLines)
{
    // Must come before the font work below, which needs the Qt application.
    ensureGuiApplication();
    auto impl = std::make_shared<Impl>();
    impl->font = font;
    // Negative, NaN and infinite widths all become 0, meaning no limit, and width() then answers
    // 0.
    impl->width = width > 0 && std::isfinite(width) ? width : 0;
    impl->mode = mode;
    impl->lines = layOutText(
        font, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), impl->width, mode, maxLines);
    QFont qfont = toQFont(font);
    impl->glyphs.reserve(impl->lines.lines.size());
    for (const QString& line : impl->lines.lines)
        impl->glyphs.push_back(shape(line, qfont));
    impl_ = std::move(impl);
    made.fetch_add(1, std::memory_order_relaxed);
}

const Font& TextLayout::font() const
{
    return impl_->font;
}

double TextLayout::width() const
{
    return impl_->width;
}

LineBreakMode TextLayout::lineBreakMode() const
{
    return impl_->mode;
}

int TextLayout::lineCount() const
{
    return static_cast<int>(impl_->lines.lines.size());
}

double TextLayout::lineHeight() const
{
    return impl_->lines.lineHeight;
}

Size TextLayout::size() const
{
    const TextLines& lines = impl_->lines;
    if (lines.lines.empty()) return {};
    double w = lines.maxWidth;
    // The cap is applied before rounding up, so a limit of 79.5 can still answer 80.
    if (impl_->width > 0) w = std::min(w, impl_->width);
    // The total height is rounded, not each line: three lines of 18.4 make 55.2 and answer 56, not
    // 57.
    return { std::ceil(w), std::ceil(lines.lineHeight * static_cast<double>(lines.lines.size())) };
}

uint64_t TextLayout::madeCount()
{
    return made.load(std::memory_order_relaxed);
}

}  // namespace graphics
