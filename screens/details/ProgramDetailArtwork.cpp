/*
 * Supplies the images of the programme detail popover by name, drawing those the application has
 * no resource for. imageNamed() looks in its own map, then among the resources, then calls draw(),
 * which picks a drawing function by exact name or by prefix and suffix. Those functions read
 * variants such as "_Disabled" or "_Pressed" out of the name itself, so a new name has to fit both
 * draw() and the function behind it. Coordinates are in points, with y growing downwards.
 */
#include "screens/details/ProgramDetailArtwork.h"

#include <map>

#include "graphics/ImageContext.h"
#include "screens/common/ScreenImage.h"

using graphics::Color;
using graphics::ImageContext;
using graphics::Path;
using graphics::Point;
using graphics::Rect;

namespace {

constexpr double kScale = 2;
const Color kWhite { 1, 1, 1, 1 };
const Color kRed { 0.86, 0.18, 0.16, 1 };
const Color kGrey { 0.50, 0.51, 0.55, 1 };
const Color kGreen { 0.27, 0.70, 0.36, 1 };
const Color kAmber { 0.95, 0.62, 0.12, 1 };
const Color kBlue { 0.20, 0.50, 0.90, 1 };
const Color kLine { 0.52, 0.55, 0.62, 1 };

// The length is tested first because the subtraction is unsigned: with a shorter text it would
// wrap round and compare() would throw.
bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool startsWith(const std::string& text, const std::string& head)
{
    // Searching backwards from position 0 can match at the very start and nowhere else, so the
    // rest of the text is not scanned.
    return text.rfind(head, 0) == 0;
}

// A recording mark: a disc, with a second ring for a series. Sub-row marks hang on the series'
// branch line (down to the middle for the last occurrence).
graphics::Image mark(const std::string& name)
{
    const double s = ProgramDetailArtwork::kMarkSide;
    ImageContext g({ s, s }, kScale);
    const bool disabled = endsWith(name, "_Disabled");
    const Color colour = disabled ? kGrey : kRed;
    if (startsWith(name, "REC_SubItem")) {
        // The vertical line runs the full 32 points so that it meets the line of the row below;
        // for the last item it stops at 16, where the branch leaves.
        const bool last = name.find("EndList") != std::string::npos;
        g.setStrokeColor(kLine);
        g.setLineWidth(2);
        g.strokeLine({ 8, 0 }, { 8, last ? s / 2 : s });
        g.strokeLine({ 8, s / 2 }, { 16, s / 2 });
        g.setFillColor(colour);
        // The disc starts at x = 16, where the branch ends, and is centred on it: 10 to 22
        // vertically.
        g.fillEllipse(Rect(16, s / 2 - 6, 12, 12));
        return g.makeImage();
    }
    g.setFillColor(colour);
    // The series mark is a ring 24 points across round a disc of 12; the plain mark is one disc of
    // 18.
    if (name == "REC_Ser") {
        g.setStrokeColor(colour);
        g.setLineWidth(2.5);
        g.strokeEllipse(Rect(4, 4, s - 8, s - 8));
        g.fillEllipse(Rect(10, 10, s - 20, s - 20));
    } else {
        g.fillEllipse(Rect(7, 7, s - 14, s - 14));
    }
    return g.makeImage();
}

// The row's action: a red minus that deletes, a green plus that enables again; smaller on sub rows.
graphics::Image action(bool add, bool sub)
{
    const double s = ProgramDetailArtwork::kMarkSide;
    ImageContext g({ s, s }, kScale);
    const double r = sub ? 10 : 13;
    const Point c { s / 2, s / 2 };
    g.setFillColor(add ? kGreen : kRed);
    g.fillEllipse(Rect(c.x - r, c.y - r, 2 * r, 2 * r));
    g.setStrokeColor(kWhite);
    g.setLineWidth(3);
    g.setLineCap(graphics::LineCap::Round);
    // Half the length of a stroke. With r = 13 it is 7.15, and the round cap adds 1.5, so the sign
    // stays well inside the disc.
    const double a = r * 0.55;
    g.strokeLine({ c.x - a, c.y }, { c.x + a, c.y });
    if (add) g.strokeLine({ c.x, c.y - a }, { c.x, c.y + a });
    return g.makeImage();
}

graphics::Image rowBorder(bool selected)
{
    ImageContext g({ 24, 24 }, kScale);
    g.setFillColor(selected ? Color { 0.16, 0.27, 0.45, 1 } : Color { 0.20, 0.22, 0.26, 1 });
    g.fillRoundedRect(Rect(1, 1, 22, 22), 5);
    g.setStrokeColor(selected ? Color { 0.36, 0.58, 0.92, 1 } : Color { 0.32, 0.34, 0.40, 1 });
    g.setLineWidth(1);
    // A stroke is centred on its path: 1 point wide at 1.5, it covers 1 to 2 and so lines up with
    // the outer edge of the fill.
    g.strokeRoundedRect(Rect(1.5, 1.5, 21, 21), 5);
    // Insets of 8 keep the rounded corners, which end at 6, out of the stretched part; the middle
    // 8 points stretch.
    return g.makeImage().resizable({ 8, 8, 8, 8 });
}

// A recorder: a set-top box, the network recorder (a cloud) or the whole-home recorder (a house).
graphics::Image deviceIcon(const std::string& name)
{
    const double s = ProgramDetailArtwork::kDeviceIconSide;
    ImageContext g({ s, s }, kScale);
    const bool selected = endsWith(name, "_Selected");
    const bool warning = endsWith(name, "_Warning");
    // The frame goes down first so that the device is painted over its translucent fill.
    if (selected) {
        g.setFillColor(Color { 0.20, 0.50, 0.90, 0.35 });
        g.fillRoundedRect(Rect(1, 1, s - 2, s - 2), 8);
        g.setStrokeColor(kBlue);
        g.setLineWidth(2);
        g.strokeRoundedRect(Rect(2, 2, s - 4, s - 4), 8);
    }
    const Color body = warning ? Color { 0.62, 0.64, 0.68, 1 } : Color { 0.84, 0.87, 0.94, 1 };
    g.setFillColor(body);
    // The prefix is anchored at the start, so "NDVR_" and "WHDVR_" names do not match here
    // although they contain "DVR_".
    if (startsWith(name, "DVR_")) {
        g.fillRoundedRect(Rect(7, 19, 34, 13), 3);
        g.fillRect(Rect(11, 32, 4, 3));
        g.fillRect(Rect(33, 32, 4, 3));
        g.setFillColor(warning ? kAmber : kGreen);
        g.fillEllipse(Rect(33, 23, 5, 5));
        if (warning) {
            Path triangle;
            triangle.moveTo({ 24, 4 }).lineTo({ 33, 17 }).lineTo({ 15, 17 }).close();
            g.setFillColor(kAmber);
            g.fillPath(triangle);
        }
    } else if (startsWith(name, "NDVR_")) {
        // Three overlapping discs and a flat base share one opaque colour, so they merge into a
        // single cloud outline.
        g.fillEllipse(Rect(8, 19, 14, 14));
        g.fillEllipse(Rect(15, 12, 18, 18));
        g.fillEllipse(Rect(26, 19, 13, 13));
        g.fillRoundedRect(Rect(11, 25, 25, 8), 4);
    } else {
        Path house;
        // Starts at the roof's tip and runs clockwise; the eaves at 8 and 40 stand out 4 points
        // beyond the walls at 12 and 36.
        house.moveTo({ 24, 8 })
            .lineTo({ 40, 22 })
            .lineTo({ 36, 22 })
            .lineTo({ 36, 38 })
            .lineTo({ 12, 38 })
            .lineTo({ 12, 22 })
            .lineTo({ 8, 22 })
            .close();
        g.fillPath(house);
        g.setFillColor(kBlue);
        g.fillRect(Rect(21, 28, 6, 10));
    }
    return g.makeImage();
}

// The record button's background: red to record, blue, violet or amber to manage the schedules of
// a single, a series or several recordings; lighter while touched, darker while pressed.
graphics::Image buttonBackground(const std::string& name)
{
    // Red stays for names that match none of the prefixes below. Each prefix ends in an
    // underscore, so "Button_Sched_" does not match "Button_Sched-Series_" and the order of the
    // tests does not matter.
    Color base = kRed;
    if (startsWith(name, "Button_Sched-Series_"))
        base = { 0.45, 0.30, 0.75, 1 };
    else if (startsWith(name, "Button_Sched-Warn_"))
        base = { 0.85, 0.52, 0.10, 1 };
    else if (startsWith(name, "Button_Sched_"))
        base = { 0.14, 0.45, 0.80, 1 };
    double shade = 1;
    if (endsWith(name, "_Over")) shade = 1.18;
    if (endsWith(name, "_Pressed")) shade = 0.72;
    // Scales a colour by the touch state and the place in the gradient, capped at 1: the red part
    // of "_Over" at the top is 0.86 x 1.18 x 1.1 = 1.12, which becomes 1.
    auto tone = [&](double f) {
        auto c = [&](double v) { return std::min(1.0, v * shade * f); };
        return Color { c(base.red), c(base.green), c(base.blue), 1 };
    };
    ImageContext g({ 24, 40 }, kScale);
    // The clip has to be set before the gradient, which has no shape of its own; it is what rounds
    // the corners.
    g.clipToRoundedRect(Rect(0, 0, 24, 40), 6);
    g.drawLinearGradient({ 0, 0 }, { 0, 40 }, { { 0, tone(1.1) }, { 1, tone(0.85) } });
    // Of the 24 x 40 points, 4 across and 20 down are left to stretch.
    return g.makeImage().resizable({ 10, 10, 10, 10 });
}

graphics::Image deviceContainer()
{
    ImageContext g({ 24, 24 }, kScale);
    g.setFillColor({ 0.07, 0.08, 0.10, 1 });
    g.fillRoundedRect(Rect(0, 0, 24, 24), 6);
    g.setStrokeColor({ 0.27, 0.29, 0.34, 1 });
    g.setLineWidth(1);
    // Half a point in, so that the whole width of the line falls within the image; on the edge
    // itself half of it would be cut off.
    g.strokeRoundedRect(Rect(0.5, 0.5, 23, 23), 6);
    return g.makeImage().resizable({ 8, 8, 8, 8 });
}

graphics::Image poster(bool parental)
{
    // The same size as the poster in DetailPopoverLayout.
    ImageContext g({ 128, 183 }, kScale);
    g.drawLinearGradient(
        { 0, 0 }, { 0, 183 }, { { 0, Color { 0.26, 0.28, 0.33, 1 } }, { 1, Color { 0.14, 0.15, 0.18, 1 } } });
    g.setFillColor({ 0.55, 0.58, 0.65, 1 });
    if (parental) {  // a padlock
        g.setStrokeColor({ 0.55, 0.58, 0.65, 1 });
        g.setLineWidth(6);
        g.strokeRoundedRect(Rect(46, 52, 36, 42), 16);
        // Painted after the shackle, whose outline reaches down to 94; the body starts at 78 and
        // hides its lower part.
        g.fillRoundedRect(Rect(38, 78, 52, 42), 5);
    } else {  // a screen
        g.fillRoundedRect(Rect(24, 62, 80, 54), 5);
        g.setFillColor({ 0.20, 0.21, 0.25, 1 });
        // Lies 6 points inside the shape before it on each side, which leaves that much showing as
        // the frame.
        g.fillRect(Rect(30, 68, 68, 42));
        g.setFillColor({ 0.55, 0.58, 0.65, 1 });
        g.fillRect(Rect(54, 116, 20, 6));
        g.fillRect(Rect(44, 122, 40, 3));
    }
    return g.makeImage();
}

graphics::Image draw(const std::string& name)
{
    if (name == "REC" || name == "REC_Disabled" || name == "REC_Ser" || startsWith(name, "REC_SubItem"))
        return mark(name);
    if (name == "Remove_Item") return action(false, false);
    if (name == "Add_Item") return action(true, false);
    if (name == "Remove_SubItem") return action(false, true);
    if (name == "Add_SubItem") return action(true, true);
    if (name == "REC_Schedule_Row") return rowBorder(false);
    if (name == "REC_Schedule_Selected") return rowBorder(true);
    if (name == "DVR_Icon_Selected" || name == "DVR_Icon_Normal" || name == "DVR_Icon_Warning"
        || name == "NDVR_Icon_Selected" || name == "NDVR_Icon_Normal" || name == "WHDVR_Icon_Selected")
        return deviceIcon(name);
    // Both ends of the name must match. "Button_Sched" has no underscore here so that the
    // "-Series" and "-Warn" names pass too.
    if (startsWith(name, "Button_REC_") || startsWith(name, "Button_Sched"))
        if (endsWith(name, "_Normal") || endsWith(name, "_Over") || endsWith(name, "_Pressed"))
            return buttonBackground(name);
    if (name == "Device_Container_Normal") return deviceContainer();
    if (name == "Poster_default_epg") return poster(false);
    if (name == "Poster_parental") return poster(true);
    return {};
}

}  // namespace

graphics::Image ProgramDetailArtwork::imageNamed(const std::string& name)
{
    // Lives as long as the process and has no lock, hence the main-thread rule. Null images are
    // kept as well, so an unknown name is searched for once.
    static std::map<std::string, graphics::Image> kept;
    if (auto found = kept.find(name); found != kept.end()) return found->second;
    graphics::Image image = screens::screenImage(name);
    if (image.isNull()) image = draw(name);
    kept.emplace(name, image);
    return image;
}
