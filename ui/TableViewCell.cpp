/*
 * Builds a table row from parts made on first use, places them in layoutSubviews by style and
 * accessory, and paints the selection gradient, accessory mark and separator in draw. Setters
 * store their value and ask for a layout or a repaint, so frames and pixels follow later. Selected
 * and highlighted are separate flags that share one look, which selection style None turns off.
 */
#include "ui/TableViewCell.h"

#include "graphics/ImageContext.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

namespace ui {

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44))
    , style_(style)
    , reuseIdentifier_(std::move(reuseIdentifier))
    , contentView_(std::make_shared<View>(Rect(0, 0, 320, 44)))
{
    setBackgroundColor(Color::whiteColor());
    // The content view follows the cell's size through the mask; layoutSubviews then sets its
    // exact frame, less the accessory column.
    contentView_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(contentView_);
}

// Calling this creates the label, even just to read it, so the class's own code tests textLabel_
// instead.
Label& TableViewCell::textLabel()
{
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setFont(Font::boldSystemFont(18));
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return *textLabel_;
}

Label& TableViewCell::detailTextLabel()
{
    if (!detailTextLabel_) {
        detailTextLabel_ = std::make_shared<Label>();
        detailTextLabel_->setFont(Font::systemFont(14));
        detailTextLabel_->setTextColor(Color::grayColor());
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return *detailTextLabel_;
}

ImageView& TableViewCell::imageView()
{
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        imageView_->setContentMode(ContentMode::Center);
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return *imageView_;
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style)
{
    selectionStyle_ = style;
    setNeedsDisplay();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    accessoryType_ = type;
    // The mark takes width from the content view and is painted by draw, so both passes are
    // needed.
    setNeedsLayout();
    setNeedsDisplay();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view)
{
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    // Added to the cell, not the content view, which is narrowed to leave room for it. A null view
    // brings back the mark of accessoryType_.
    if (accessoryView_) addSubview(accessoryView_);
    setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    if (selected_ == selected) return;
    selected_ = selected;
    bool lit = selected && selectionStyle_ != TableViewCellSelectionStyle::None;
    if (textLabel_) textLabel_->setHighlighted(lit);
    if (detailTextLabel_) detailTextLabel_->setHighlighted(lit);
    setNeedsDisplay();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    // A selected row stays lit when a press on it ends: highlighted is false, but selected_ still
    // counts.
    bool lit = (highlighted || selected_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    if (textLabel_) textLabel_->setHighlighted(lit);
    if (detailTextLabel_) detailTextLabel_->setHighlighted(lit);
    setNeedsDisplay();
}

// Resets the two state flags only. Text, image and accessory stay from the previous row, so
// whoever reuses the cell must set them again. Both setters are virtual, so overrides run too.
void TableViewCell::prepareForReuse()
{
    setSelected(false);
    setHighlighted(false);
}

void TableViewCell::setSeparatorColor(std::optional<Color> color)
{
    separatorColor_ = color;
    setNeedsDisplay();
}

void TableViewCell::layoutSubviews()
{
    Rect b = bounds();
    bool accessory = accessoryView_ || accessoryType_ != TableViewCellAccessoryType::None;
    // A cell 320 wide with an accessory leaves 290 for the content.
    double contentWidth = b.width() - (accessory ? kAccessoryWidth : 0);
    contentView_->setFrame(Rect(0, 0, std::max(0.0, contentWidth), b.height()));
    if (accessoryView_) {
        Rect f = accessoryView_->frame();
        // Centres the view in the accessory column and keeps its size: one 20 wide in a 320 wide
        // cell gets x = 290 + 5 = 295.
        accessoryView_->setFrame(Rect(b.width() - kAccessoryWidth + (kAccessoryWidth - f.width()) / 2,
            (b.height() - f.height()) / 2, f.width(), f.height()));
    }
    double x = 10;
    // The image gets a square as high as the row, so text in a 44 high row starts at 49. An image
    // view without an image takes no room.
    if (imageView_ && !imageView_->image().isNull()) {
        imageView_->setFrame(Rect(0, 0, b.height(), b.height()));
        x = b.height() + 5;
    }
    // Leaves a margin of 10 on the right: 290 - 49 - 10 = 231 with image and accessory. Very
    // narrow cells get 0, not a negative width.
    double width = std::max(0.0, contentWidth - x - 10);
    // Both two-label layouts need the detail label to exist; without it the text label falls
    // through to the last branch and gets the full height.
    if (style_ == TableViewCellStyle::Subtitle && detailTextLabel_) {
        if (textLabel_) textLabel_->setFrame(Rect(x, 2, width, b.height() * 0.55));
        detailTextLabel_->setFrame(Rect(x, b.height() * 0.55, width, b.height() * 0.4));
    } else if (style_ == TableViewCellStyle::Value1 && detailTextLabel_) {
        if (textLabel_) textLabel_->setFrame(Rect(x, 0, width / 2, b.height()));
        detailTextLabel_->setFrame(Rect(x + width / 2, 0, width / 2, b.height()));
        detailTextLabel_->setTextAlignment(TextAlignment::Right);
    } else {
        if (textLabel_) textLabel_->setFrame(Rect(x, 0, width, b.height()));
        if (detailTextLabel_) detailTextLabel_->setFrame(Rect(x, b.height() * 0.6, width, b.height() * 0.4));
    }
}

void TableViewCell::draw(graphics::ImageContext& context, const Rect& rect)
{
    Rect b = bounds();
    // Painted first, so the mark and the separator end up on top of the gradient.
    if ((selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None) {
        if (selectionStyle_ == TableViewCellSelectionStyle::Blue)
            context.drawLinearGradient(Point { 0, b.minY() }, Point { 0, b.maxY() },
                { { 0, Color::fromBytes(5, 140, 245) }, { 1, Color::fromBytes(1, 93, 230) } });
        else
            context.drawLinearGradient(Point { 0, b.minY() }, Point { 0, b.maxY() },
                { { 0, Color::fromBytes(190, 190, 190) }, { 1, Color::fromBytes(150, 150, 150) } });
    }
    // A custom accessory view takes the place of the painted mark.
    if (!accessoryView_ && accessoryType_ != TableViewCellAccessoryType::None) {
        // Middle of the accessory column: (305, 22) in a 320 by 44 cell.
        double cx = b.maxX() - kAccessoryWidth / 2, cy = b.midY();
        context.setStrokeColor(selected_ ? Color::whiteColor() : Color::fromBytes(128, 128, 128));
        context.setLineWidth(3);
        if (accessoryType_ == TableViewCellAccessoryType::Checkmark) {
            context.strokeLine({ cx - 6, cy }, { cx - 2, cy + 5 });
            context.strokeLine({ cx - 2, cy + 5 }, { cx + 6, cy - 6 });
        } else {
            // Every type other than Checkmark gets this arrow, here from (302, 16) to (308, 22)
            // and back to (302, 28).
            context.strokeLine({ cx - 3, cy - 6 }, { cx + 3, cy });
            context.strokeLine({ cx + 3, cy }, { cx - 3, cy + 6 });
        }
    }
    if (separatorColor_ && !separatorColor_->isClear()) {
        context.setFillColor(*separatorColor_);
        // The line lies inside the cell's last unit of height, from 43 to 44 in a 44 high row, so
        // it doesn't spill into the next row.
        context.fillRect(Rect(0, b.maxY() - 1, b.width(), 1));
    }
}

}  // namespace ui
