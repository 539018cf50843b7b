/*
 * Creates the guide's views at the frames set in the header, gives them their fixed look and
 * stacks them at the back of the content view it is passed. The outlets it returns point to those
 * same views, so the caller need not search the view tree for them.
 */
#include "screens/livetv/LiveTVViewLayout.h"

#include "graphics/Font.h"
#include "ui/Label.h"
#include "ui/ScrollView.h"
#include "ui/View.h"

namespace {

std::shared_ptr<ui::ScrollView> guideScrollView(const ui::Rect& frame, unsigned mask)
{
    auto scroll = std::make_shared<ui::ScrollView>(frame);
    scroll->setAutoresizingMask(mask);
    scroll->setBounces(false);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setClipsToBounds(true);
    return scroll;
}

}  // namespace

LiveTVGuideOutlets LiveTVViewLayout::loadGuide(ui::View& contentView)
{
    LiveTVGuideOutlets o;
    o.quickDateView = ui::View::make(quickDateView);
    o.quickDateView->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    o.quickDateView->setClipsToBounds(true);

    o.currentChannelName = std::make_shared<ui::Label>(currentChannelName);
    o.currentChannelName->setFont(graphics::Font::boldSystemFont(14));
    o.currentChannelName->setTextColor(ui::Color::whiteColor());
    o.currentChannelName->setBackgroundColor(ui::Color::clearColor());
    o.currentChannelName->setNumberOfLines(2);

    o.timelineSV = guideScrollView(timelineSV, ui::AutoresizingFlexibleWidth);
    o.channelsSV = guideScrollView(channelsSV, ui::AutoresizingFlexibleHeight);
    o.epgSV = guideScrollView(epgSV, ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    // Behind the full-screen toggle, which the shared layout put into the content view first.
    size_t at = 0;
    // The index rises from 0, so the list runs from back to front: the grid lands at 0, the day
    // bar at 4, and views already there move up by five. The casts give the braced list one
    // element type, without which it would not compile.
    for (const auto& view :
        { std::shared_ptr<ui::View>(o.epgSV), std::shared_ptr<ui::View>(o.channelsSV),
            std::shared_ptr<ui::View>(o.timelineSV), std::shared_ptr<ui::View>(o.currentChannelName), o.quickDateView })
        contentView.insertSubview(view, at++);
    return o;
}
