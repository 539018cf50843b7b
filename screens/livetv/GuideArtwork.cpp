/*
 * Draws the guide's small images in code and hands them out by name. imageNamed() looks in a cache
 * first and on a miss lets draw() pick the drawing function; recordingMarkImage() maps a status
 * code to one of those names and goes the same way. The cache is a plain static map without a
 * lock, which ties its use to one thread.
 */
#include "screens/livetv/GuideArtwork.h"

#include <map>

#include "graphics/ImageContext.h"
#include "graphics/Path.h"

using graphics::Color;
using graphics::Rect;

namespace {

// Pixels per point of each image here: a 44 x 44 mark is drawn on 88 x 88 pixels.
constexpr double kScale = 2;
const Color kRecordRed = Color::fromBytes(222, 38, 38);
const Color kDisabledGrey = Color::fromBytes(150, 150, 150);
const Color kWarningAmber = Color::fromBytes(244, 170, 20);

// A recording dot in a white ring, centred on (x, y).
void recordingDot(graphics::ImageContext& c, double x, double y, const Color& color)
{
    // The white disc has radius 8 and the coloured one on top 6.5, which leaves a ring 1.5 points
    // wide.
    c.setFillColor(Color::whiteColor());
    c.fillEllipse(Rect(x - 8, y - 8, 16, 16));
    c.setFillColor(color);
    c.fillEllipse(Rect(x - 6.5, y - 6.5, 13, 13));
}

graphics::Image recordingMark(bool series, const Color& color)
{
    graphics::ImageContext c({ 44, 44 }, kScale);
    if (series) {
        // The centres are 10 points apart and each dot is 16 wide, so they overlap by 6; the right
        // one is drawn last and lies on top.
        recordingDot(c, 17, 22, color);
        recordingDot(c, 27, 22, color);
    } else {
        recordingDot(c, 22, 22, color);
    }
    return c.makeImage();
}

graphics::Image warningMark()
{
    graphics::ImageContext c({ 44, 44 }, kScale);
    graphics::Path triangle;
    triangle.moveTo({ 22, 11 }).lineTo({ 33, 31 }).lineTo({ 11, 31 }).close();
    c.setFillColor(kWarningAmber);
    c.fillPath(triangle);
    c.setFillColor(Color::blackColor());
    c.fillRect(Rect(21, 17, 2, 8));
    c.fillRect(Rect(21, 27, 2, 2));
    return c.makeImage();
}

graphics::Image divider(double width, double height)
{
    graphics::ImageContext c({ width, height }, kScale);
    c.setFillColor(Color { 1, 1, 1, 0.08 });
    c.fillRect(Rect(0, 0, width, height));
    c.setFillColor(Color { 1, 1, 1, 0.35 });
    // Centres a line one point wide: for a width of 4 it runs from 1.5 to 2.5, which at scale 2
    // falls on whole pixels.
    c.fillRect(Rect(width / 2 - 0.5, 0, 1, height));
    return c.makeImage();
}

graphics::Image selectionFrame()
{
    graphics::ImageContext c({ 12, 12 }, kScale);
    c.setFillColor(Color { 1, 1, 1, 0.12 });
    c.fillRoundedRect(Rect(1, 1, 10, 10), 3);
    c.setStrokeColor(Color::fromBytes(120, 190, 255));
    c.setLineWidth(2);
    // The stroke is centred on the rectangle's edge, so a width of 2 around an inset of 1 reaches
    // exactly to the image's border without being cut.
    c.strokeRoundedRect(Rect(1, 1, 10, 10), 3);
    // Insets of 5 on a side of 12 leave the middle 2 points to stretch, so the rounded corners
    // keep their shape at any cell size.
    return c.makeImage().resizable({ 5, 5, 5, 5 });
}

graphics::Image progressFill()
{
    graphics::ImageContext c({ 4, 8 }, kScale);
    c.setFillColor(Color::fromBytes(97, 33, 102));
    c.fillRect(Rect(0, 0, 4, 8));
    return c.makeImage();
}

graphics::Image dayButton(bool selected)
{
    graphics::ImageContext c({ 126, 46 }, kScale);
    c.setFillColor(selected ? Color::fromBytes(97, 33, 102) : Color::fromBytes(40, 44, 56));
    // Leaves a clear margin within the 126 x 46 image: 3 + 120 + 3 across and 4 + 38 + 4 down.
    c.fillRoundedRect(Rect(3, 4, 120, 38), 5);
    return c.makeImage();
}

graphics::Image draw(const std::string& name)
{
    if (name == "REC") return recordingMark(false, kRecordRed);
    if (name == "REC_Disabled") return recordingMark(false, kDisabledGrey);
    if (name == "REC_Ser") return recordingMark(true, kRecordRed);
    if (name == "REC_Ser_Disabled") return recordingMark(true, kDisabledGrey);
    if (name == "REC_Warning") return warningMark();
    if (name == "gridcel_divider") return divider(3, 36);
    if (name == "timeslot_divider") return divider(4, 34);
    if (name == "gridcel_selected") return selectionFrame();
    if (name == "progress") return progressFill();
    if (name == "bg_day") return dayButton(false);
    if (name == "bg_day_selected") return dayButton(true);
    return {};
}

}  // namespace

graphics::Image GuideArtwork::imageNamed(const std::string& name)
{
    static std::map<std::string, graphics::Image> drawn;  // main thread only
    if (auto found = drawn.find(name); found != drawn.end()) return found->second;
    graphics::Image image = draw(name);
    // Null images are not kept, so an unknown name adds no entry however often it is asked for.
    if (!image.isNull()) drawn.emplace(name, image);
    return image;
}

graphics::Image GuideArtwork::recordingMarkImage(int recordingStatus)
{
    switch (recordingStatus) {
    case 1:
        return imageNamed("REC");
    case 2:
        return imageNamed("REC_Disabled");
    case 3:
        return imageNamed("REC_Ser");
    case 4:
        return imageNamed("REC_Ser_Disabled");
    case 5:
        return imageNamed("REC_Warning");
    default:
        return {};
    }
}
