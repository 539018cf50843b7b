#pragma once

#include <cstdint>

#include "ui/Label.h"

// A label whose text sits at the top, in the middle or at the bottom of its bounds (at the top
// after creation). Any other alignment value puts it as a plain label does. The text keeps the
// label's horizontal alignment. Main thread.
class UILabelWithVerticalAlign : public ui::Label {
public:
    static constexpr int32_t kVerticalAlignmentTop = 0;
    static constexpr int32_t kVerticalAlignmentMiddle = 1;
    static constexpr int32_t kVerticalAlignmentBottom = 2;

    explicit UILabelWithVerticalAlign(const ui::Rect& frame = {});

    int32_t verticalAlignment() const { return verticalAlignment_; }
    // Stores the alignment and redraws.
    void setVerticalAlignment(int32_t alignment);

    // The text's own size, placed at the top, the middle or the bottom of the bounds.
    ui::Rect textRectForBounds(const ui::Rect& bounds, int numberOfLines) const override;
    // Draws the text at the height textRectForBounds gives for the label's number of lines.
    void drawTextInRect(graphics::ImageContext& context, const ui::Rect& rect) override;

private:
    int32_t verticalAlignment_ = kVerticalAlignmentTop;
};
