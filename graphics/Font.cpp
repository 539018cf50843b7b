/*
 * Maps font names to three installed families and measures text with Qt. Measurements go through
 * toQFont and metricsDevice, so they share one resolution and one set of font options. Both
 * sizeOfText overloads hand their text to layOutText, which splits, wraps and shortens it into
 * lines, and then round the result up to whole points. The GUI application has to exist before
 * Qt's font classes are used for measuring, so the measuring helpers ensure it first.
 */
#include "graphics/Font.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

#include "graphics/qt/GuiApplication.h"
#include "graphics/qt/TextLayoutImpl.h"

namespace graphics {

namespace {

constexpr const char* kSans = "DejaVu Sans";
constexpr const char* kSerif = "DejaVu Serif";
constexpr const char* kMono = "DejaVu Sans Mono";

std::string lowered(std::string_view text)
{
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 have to
    // pass through unsigned char first.
    for (char& ch : out)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// Compares prefixes after lowering the case and dropping spaces, so "Times New Roman" becomes
// "timesnewroman" and matches "times". The installed families' own names map to themselves:
// "DejaVu Sans Mono" matches "dejavusansmono", while "DejaVu Sans" matches no entry and falls
// through to the sans-serif default.
const char* familyFor(std::string_view family)
{
    std::string name = lowered(family);
    std::erase(name, ' ');
    for (const char* serif : { "times", "georgia", "palatino", "baskerville", "didot", "serif", "dejavuserif" }) {
        if (name.starts_with(serif)) return kSerif;
    }
    for (const char* mono : { "courier", "menlo", "monaco", "mono", "dejavusansmono" }) {
        if (name.starts_with(mono)) return kMono;
    }
    return kSans;
}

QFontMetricsF metricsFor(const Font& font)
{
    ensureGuiApplication();
    return QFontMetricsF(toQFont(font), &metricsDevice());
}

// Modes that wrap or clip answer ElideNone, which layOutText takes as leave the line whole.
Qt::TextElideMode elideModeFor(LineBreakMode mode)
{
    switch (mode) {
    case LineBreakMode::TruncateHead:
        return Qt::ElideLeft;
    case LineBreakMode::TruncateMiddle:
        return Qt::ElideMiddle;
    case LineBreakMode::TruncateTail:
        return Qt::ElideRight;
    default:
        return Qt::ElideNone;
    }
}

}  // namespace

// A one-pixel image that only lends its resolution: at 72 dots per inch one point is one pixel, so
// Qt's pixel metrics can be read as points whatever the screen is. The static is built once, even
// when several threads call this first at the same time.
const QPaintDevice& metricsDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);  // 72 dpi
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return device;
}

QFont toQFont(const Font& font)
{
    QFont qfont(QString::fromStdString(font.family()));
    // Qt refuses point sizes of zero or less, so such sizes are raised to half a point.
    qfont.setPointSizeF(std::max(font.pointSize(), 0.5));
    qfont.setBold(font.isBold());
    qfont.setItalic(font.isItalic());
    // Unhinted outlines keep measured widths the same at every scale.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setStyleStrategy(QFont::PreferAntialias);
    return qfont;
}

// Fills one entry in lines and one in widths for each laid-out line, and keeps the largest width.
// A maxLines of 0 or less sets no limit on the count. Text that needs no wrapping takes the short
// path; the rest goes through QTextLayout one paragraph at a time.
TextLines layOutText(const Font& font, const QString& text, double width, LineBreakMode mode, int maxLines)
{
    ensureGuiApplication();
    QFont qfont = toQFont(font);
    QFontMetricsF metrics(qfont, &metricsDevice());
    TextLines out;
    out.lineHeight = metrics.lineSpacing();
    out.ascent = metrics.ascent();
    // Zero, negative, infinite and not-a-number widths all mean no width limit.
    bool limited = width > 0 && std::isfinite(width);
    Qt::TextElideMode elide = elideModeFor(mode);

    auto add = [&](const QString& line) {
        double w = metrics.horizontalAdvance(line);
        if (limited && elide != Qt::ElideNone && w > width) {
            out.lines.push_back(metrics.elidedText(line, elide, width));
            // The shortened line is measured again, since its width differs from that of the full
            // text.
            w = metrics.horizontalAdvance(out.lines.back());
        } else {
            out.lines.push_back(line);
        }
        out.widths.push_back(w);
        out.maxWidth = std::max(out.maxWidth, w);
    };

    // A single line never wraps, even with a width limit: it is shortened in a truncating mode and
    // otherwise kept at full length.
    if (maxLines == 1 || !limited) {
        QStringList paragraphs = text.split(QLatin1Char('\n'));
        if (maxLines == 1) {
            add(paragraphs.join(QLatin1Char(' ')));
            return out;
        }
        for (const QString& paragraph : paragraphs) {
            if (maxLines > 0 && static_cast<int>(out.lines.size()) == maxLines) break;
            add(paragraph);
        }
        return out;
    }

    QTextOption option;
    // Word wrapping may still break inside a word that is wider than the whole line; otherwise
    // such a word would stick out past the width.
    option.setWrapMode(
        mode == LineBreakMode::CharacterWrap ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString& paragraph = paragraphs[p];
        QTextLayout layout(paragraph, qfont, const_cast<QPaintDevice*>(&metricsDevice()));
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            // Setting the width is what decides how many characters the line takes, so textLength
            // is meaningful only after this call.
            line.setLineWidth(width);
            any = true;
            // With maxLines 2 this holds once one line is stored, whichever paragraph that line
            // came from.
            bool last = maxLines > 0 && static_cast<int>(out.lines.size()) == maxLines - 1;
            if (last) {
                // Everything left of the text goes on this line and is shortened to fit.
                QString rest = paragraph.mid(line.textStart());
                for (qsizetype q = p + 1; q < paragraphs.size(); ++q)
                    rest += QLatin1Char(' ') + paragraphs[q];
                // Text is left over when this paragraph goes on past the line or another paragraph
                // follows. Only then is the joined rest passed on to be shortened; without a
                // truncating mode the leftover text is dropped.
                bool more = line.textStart() + line.textLength() < paragraph.size() || p + 1 < paragraphs.size();
                if (more && elide != Qt::ElideNone)
                    add(rest);
                else
                    add(paragraph.mid(line.textStart(), line.textLength()).trimmed());
                layout.endLayout();
                return out;
            }
            // Trimming removes the space at which the line was wrapped, so that it does not count
            // towards the width.
            add(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        // A paragraph that yields no line still takes up one, which keeps blank lines in the
        // height.
        if (!any) add(QString());
    }
    return out;
}

Font::Font()
    : Font(kSans, 17)
{
}

Font::Font(std::string family, double pointSize, bool bold, bool italic)
    : family_(std::move(family))
    , pointSize_(pointSize)
    , bold_(bold)
    , italic_(italic)
{
}

// Splits at the first dash and searches the lowered style part for words anywhere in it:
// "Helvetica-BoldOblique" gives the style "boldoblique", which is both bold and italic. "Heavy"
// and "Black" count as bold too. A name without a dash has an empty style and comes out regular.
Font Font::named(std::string_view name, double pointSize)
{
    std::string_view family = name;
    std::string style;
    if (size_t dash = name.find('-'); dash != std::string_view::npos) {
        family = name.substr(0, dash);
        style = lowered(name.substr(dash + 1));
    }
    bool bold = style.find("bold") != std::string::npos || style.find("heavy") != std::string::npos
        || style.find("black") != std::string::npos;
    bool italic = style.find("italic") != std::string::npos || style.find("oblique") != std::string::npos;
    return Font(familyFor(family), pointSize, bold, italic);
}

Font Font::systemFont(double pointSize)
{
    return Font(kSans, pointSize);
}

Font Font::boldSystemFont(double pointSize)
{
    return Font(kSans, pointSize, true);
}

Font Font::italicSystemFont(double pointSize)
{
    return Font(kSans, pointSize, false, true);
}

double Font::lineHeight() const
{
    return metricsFor(*this).lineSpacing();
}

double Font::ascender() const
{
    return metricsFor(*this).ascent();
}

double Font::descender() const
{
    return metricsFor(*this).descent();
}

Size Font::sizeOfText(std::string_view text) const
{
    // Width 0 lifts the width limit, and a limit of one line makes layOutText join the paragraphs
    // with spaces.
    TextLines lines = layOutText(
        *this, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), 0, LineBreakMode::Clip, 1);
    return { std::ceil(lines.maxWidth), std::ceil(lines.lineHeight) };
}

Size Font::sizeOfText(std::string_view text, double width, LineBreakMode mode, int numberOfLines) const
{
    TextLines lines = layOutText(
        *this, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), width, mode, numberOfLines);
    double height = lines.lineHeight * static_cast<double>(lines.lines.size());
    double w = lines.maxWidth;
    // A line can be wider than asked, for example a single line in a wrapping mode, so the
    // reported width is capped.
    if (width > 0) w = std::min(w, width);
    return { std::ceil(w), std::ceil(height) };
}

}  // namespace graphics
