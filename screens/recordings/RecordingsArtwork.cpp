/*
 * Supplies the recordings screens' pictures by name: an application resource if there is one,
 * otherwise a drawing made here in code. imageNamed keeps each result in a cache shared by all
 * callers; draw picks the painter from the name's prefix, and the painters for buttons, device
 * icons, row backgrounds and posters each return a finished image. A name that nobody knows gives
 * a null image. State marks are painted by one routine, so a plain button and a tree branch show
 * the same sign at different sizes.
 */
#include "screens/recordings/RecordingsArtwork.h"

#include <map>
#include <mutex>
#include <optional>

#include "graphics/ImageContext.h"
#include "screens/common/ScreenImage.h"

using graphics::Color;
using graphics::ImageContext;
using graphics::Path;
using graphics::Point;
using graphics::Rect;

namespace {

// Passed to every context here; the drawing coordinates themselves stay in points.
constexpr double kScale = 2;
const Color kWhite { 1, 1, 1, 1 };
const Color kTreeLine { 0.52, 0.55, 0.62, 1 };

enum class Glyph { Done, Recording, Scheduled, Disabled, Warning };

Color glyphColor(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Done:
        return { 0.27, 0.72, 0.36, 1 };
    case Glyph::Recording:
        return { 0.89, 0.20, 0.18, 1 };
    case Glyph::Scheduled:
        return { 0.24, 0.53, 0.93, 1 };
    case Glyph::Disabled:
        return { 0.50, 0.51, 0.55, 1 };
    case Glyph::Warning:
        return { 0.96, 0.62, 0.12, 1 };
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new glyph has no colour.
    return kWhite;
}

// The state mark: a coloured disc with a white sign, centred on `c`.
void drawGlyph(ImageContext& g, Glyph glyph, Point c, double r)
{
    // All measures are fractions of r, so the mark scales as a whole: the line is 2.86 points wide
    // at r 13 and 1.76 at r 8. The colours and line settings stay changed in the context
    // afterwards, so callers draw their own lines first.
    g.setFillColor(glyphColor(glyph));
    g.setStrokeColor(kWhite);
    g.setLineCap(graphics::LineCap::Round);
    g.setLineJoin(graphics::LineJoin::Round);
    g.setLineWidth(r * 0.22);
    const Rect disc(c.x - r, c.y - r, 2 * r, 2 * r);
    switch (glyph) {
    case Glyph::Done: {
        g.fillEllipse(disc);
        Path tick;
        // Y grows downwards. With c.x 36 and r 8 the tick runs from x 32.4 through its low point
        // at 35.04 up to 39.84.
        tick.moveTo({ c.x - r * 0.45, c.y + r * 0.02 })
            .lineTo({ c.x - r * 0.12, c.y + r * 0.36 })
            .lineTo({ c.x + r * 0.48, c.y - r * 0.34 });
        g.strokePath(tick);
        break;
    }
    case Glyph::Recording:
        g.fillEllipse(disc);
        g.setFillColor(kWhite);
        g.fillEllipse(Rect(c.x - r * 0.38, c.y - r * 0.38, r * 0.76, r * 0.76));
        break;
    case Glyph::Scheduled:
        g.fillEllipse(disc);
        // Two clock hands from the centre: a long one straight up and a shorter one to the right,
        // slightly below level.
        g.strokeLine(c, { c.x, c.y - r * 0.58 });
        g.strokeLine(c, { c.x + r * 0.42, c.y + r * 0.12 });
        break;
    case Glyph::Disabled:
        g.fillEllipse(disc);
        g.strokeLine({ c.x - r * 0.45, c.y + r * 0.45 }, { c.x + r * 0.45, c.y - r * 0.45 });
        break;
    // The one mark without a disc: a triangle with an exclamation mark, built from a stroke and a
    // separate dot. It is 2.1 r wide, a little more than the discs.
    case Glyph::Warning: {
        Path triangle;
        triangle.moveTo({ c.x, c.y - r })
            .lineTo({ c.x + r * 1.05, c.y + r * 0.85 })
            .lineTo({ c.x - r * 1.05, c.y + r * 0.85 })
            .close();
        g.fillPath(triangle);
        g.strokeLine({ c.x, c.y - r * 0.38 }, { c.x, c.y + r * 0.22 });
        g.setFillColor(kWhite);
        g.fillEllipse(Rect(c.x - r * 0.12, c.y + r * 0.44, r * 0.24, r * 0.24));
        break;
    }
    }
}

// Matching is exact and case-sensitive. An empty result lets button go on to its other names.
std::optional<Glyph> glyphNamed(const std::string& word)
{
    if (word == "Done") return Glyph::Done;
    if (word == "Recording") return Glyph::Recording;
    if (word == "Scheduled") return Glyph::Scheduled;
    if (word == "Disabled") return Glyph::Disabled;
    if (word == "Warning") return Glyph::Warning;
    return std::nullopt;
}

// On failure rest is left as it was. A text shorter than the prefix simply compares unequal, and
// one equal to the prefix gives an empty rest.
bool startsWith(const std::string& text, const std::string& prefix, std::string& rest)
{
    if (text.compare(0, prefix.size(), prefix) != 0) return false;
    rest = text.substr(prefix.size());
    return true;
}

graphics::Image button(const std::string& name)
{
    const double s = RecordingsArtwork::kButtonSide;
    ImageContext g({ s, s }, kScale);
    const Point centre { s / 2, s / 2 };
    std::string word;
    if (name == "Cell_Empty") return g.makeImage();  // transparent: the button keeps its place
    // "Cell_End_Tree_Done" and "Cell_Tree_Done" both leave "Done" in word. The general "Cell_"
    // test below would leave "Tree_Done", which names no glyph.
    if (startsWith(name, "Cell_End_Tree_", word) || startsWith(name, "Cell_Tree_", word)) {
        auto glyph = glyphNamed(word);
        if (!glyph) return {};
        // A branch of the group's tree: the trunk down from under the header's button (to the
        // middle for the last child), a twig to the mark.
        const bool last = name.rfind("Cell_End_Tree_", 0) == 0;
        g.setStrokeColor(kTreeLine);
        g.setLineWidth(2);
        g.strokeLine({ s / 2, 0 }, { s / 2, last ? s / 2 : s });
        // The twig ends at x 29, one point inside a disc that starts at 36 - 8 = 28, so no gap
        // shows. The mark is drawn last and covers the end.
        g.strokeLine({ s / 2, s / 2 }, { 29, s / 2 });
        drawGlyph(g, *glyph, { 36, s / 2 }, 8);
        return g.makeImage();
    }
    // Names such as "Cell_Add" also match here but yield no glyph, so they fall through to the
    // tests below.
    if (startsWith(name, "Cell_", word)) {
        if (auto glyph = glyphNamed(word)) {
            drawGlyph(g, *glyph, centre, 13);
            return g.makeImage();
        }
    }
    if (name == "Cell_Group_Expanded" || name == "Cell_Group_Collapsed") {
        g.setFillColor({ 0.33, 0.36, 0.43, 1 });
        g.fillEllipse(Rect(centre.x - 14, centre.y - 14, 28, 28));
        g.setFillColor(kWhite);
        Path arrow;
        // The arrow points down for an expanded group and right for a collapsed one.
        if (name == "Cell_Group_Expanded")
            arrow.moveTo({ centre.x - 7, centre.y - 4 })
                .lineTo({ centre.x + 7, centre.y - 4 })
                .lineTo({ centre.x, centre.y + 6 });
        else
            arrow.moveTo({ centre.x - 4, centre.y - 7 })
                .lineTo({ centre.x + 6, centre.y })
                .lineTo({ centre.x - 4, centre.y + 7 });
        g.fillPath(arrow.close());
        return g.makeImage();
    }
    if (name == "Cell_Add" || name == "Cell_Delete") {
        const bool add = name == "Cell_Add";
        g.setFillColor(add ? Color { 0.27, 0.72, 0.36, 1 } : Color { 0.72, 0.22, 0.22, 1 });
        g.fillEllipse(Rect(centre.x - 13, centre.y - 13, 26, 26));
        g.setStrokeColor(kWhite);
        g.setLineWidth(3);
        g.setLineCap(graphics::LineCap::Round);
        // Half the extent of each stroke along an axis. The cross is diagonal, so 5.5 gives arms
        // of about 7.8 points, close to the plus sign's 7.
        const double a = add ? 7 : 5.5;
        if (add) {
            g.strokeLine({ centre.x - a, centre.y }, { centre.x + a, centre.y });
            g.strokeLine({ centre.x, centre.y - a }, { centre.x, centre.y + a });
        } else {
            g.strokeLine({ centre.x - a, centre.y - a }, { centre.x + a, centre.y + a });
            g.strokeLine({ centre.x - a, centre.y + a }, { centre.x + a, centre.y - a });
        }
        return g.makeImage();
    }
    return {};
}

// The shapes use fixed coordinates reaching x 23 and y 19. They don't follow kDeviceIconSide, so a
// new side length needs new coordinates.
graphics::Image deviceIcon(const std::string& name)
{
    const double s = RecordingsArtwork::kDeviceIconSide;
    ImageContext g({ s, s }, kScale);
    const Color body { 0.80, 0.84, 0.92, 1 };
    if (name == "Device_Icon_NDVR") {  // the recorder in the network: a cloud
        g.setFillColor(body);
        // Three overlapping circles and a rounded bar in one colour merge into a single outline;
        // the bar gives it a flat base at y 19.
        g.fillEllipse(Rect(3, 9, 10, 10));
        g.fillEllipse(Rect(7, 4, 12, 12));
        g.fillEllipse(Rect(13, 9, 9, 9));
        g.fillRoundedRect(Rect(5, 12, 15, 7), 3);
        return g.makeImage();
    }
    if (name == "Device_Icon_Scheduled") {  // a set-top box
        g.setFillColor(body);
        g.fillRoundedRect(Rect(1, 8, 22, 9), 2);
        g.fillRect(Rect(4, 17, 3, 2));
        g.fillRect(Rect(17, 17, 3, 2));
        g.setFillColor({ 0.27, 0.72, 0.36, 1 });
        g.fillEllipse(Rect(17, 11, 3, 3));
        g.setFillColor({ 0.45, 0.48, 0.55, 1 });
        g.fillRect(Rect(4, 12, 9, 1.5));
        return g.makeImage();
    }
    return {};
}

// The picture doesn't vary from left to right, so a strip 4 points wide can be stretched to any
// row width without distortion.
graphics::Image rowBackground(bool master)
{
    const double h = RecordingsArtwork::kRowHeight;
    ImageContext g({ 4, h }, kScale);
    if (master)
        g.drawLinearGradient(
            { 0, 0 }, { 0, h }, { { 0, Color { 0.21, 0.23, 0.27, 1 } }, { 1, Color { 0.16, 0.17, 0.21, 1 } } });
    else {
        g.setFillColor({ 0.12, 0.13, 0.15, 1 });
        g.fillRect(Rect(0, 0, 4, h));
    }
    g.setFillColor(master ? Color { 0.32, 0.34, 0.39, 1 } : Color { 0.21, 0.22, 0.26, 1 });
    // The lowest point of the height is a lighter line that separates the row from the next; it is
    // painted last, over the fill.
    g.fillRect(Rect(0, h - 1, 4, 1));
    return g.makeImage();
}

graphics::Image poster(bool parental)
{
    // The same size as the detail screen's poster frame, so the picture fills that frame without
    // scaling or bars.
    ImageContext g({ 160, 230 }, kScale);
    g.drawLinearGradient(
        { 0, 0 }, { 0, 230 }, { { 0, Color { 0.26, 0.28, 0.33, 1 } }, { 1, Color { 0.14, 0.15, 0.18, 1 } } });
    g.setFillColor({ 0.55, 0.58, 0.65, 1 });
    if (parental) {  // a padlock
        g.setStrokeColor({ 0.55, 0.58, 0.65, 1 });
        g.setLineWidth(7);
        // The shackle's outline reaches down to y 120, and the body, which starts at y 100, is
        // painted afterwards to hide its lower part.
        g.strokeRoundedRect(Rect(58, 70, 44, 50), 20);
        g.fillRoundedRect(Rect(48, 100, 64, 52), 6);
    } else {  // a strip of film
        g.fillRoundedRect(Rect(40, 80, 80, 70), 6);
        g.setFillColor({ 0.20, 0.21, 0.25, 1 });
        // Four holes on each side, 16 points apart, with tops at y 86, 102, 118 and 134. The last
        // ends at 142, inside the strip's lower edge at 150.
        for (int i = 0; i < 4; ++i) {
            g.fillRect(Rect(46, 86 + i * 16, 8, 8));
            g.fillRect(Rect(106, 86 + i * 16, 8, 8));
        }
        g.fillRect(Rect(60, 88, 40, 54));
    }
    return g.makeImage();
}

// The tested names and prefixes exclude one another, so their order doesn't affect the result.
graphics::Image draw(const std::string& name)
{
    if (name == "Row_Background_Master") return rowBackground(true);
    if (name == "Row_Background_Child") return rowBackground(false);
    if (name.rfind("Device_Icon_", 0) == 0) return deviceIcon(name);
    if (name == "Poster_default_vod") return poster(false);
    if (name == "Poster_parental") return poster(true);
    if (name.rfind("Cell_", 0) == 0) return button(name);
    return {};
}

}  // namespace

graphics::Image RecordingsArtwork::imageNamed(const std::string& name)
{
    static std::mutex lock;
    static std::map<std::string, graphics::Image> drawn;  // guarded by lock
    // Held through loading and drawing, so threads asking for the same new name make it once. The
    // mutex is not recursive: nothing called from here may come back into imageNamed.
    std::lock_guard guard(lock);
    auto found = drawn.find(name);
    if (found != drawn.end()) return found->second;
    // An image of that name among the application's resources comes first.
    graphics::Image image = screens::screenImage(name);
    if (image.isNull()) image = draw(name);
    // Null images are stored too, so an unknown name is looked up once and stays null while the
    // program runs. Entries are never removed.
    drawn.emplace(name, image);
    return image;
}
