#pragma once

#include "graphics/Image.h"
#include "ui/View.h"

namespace ui {

using graphics::Image;

// Shows an image fitted into its bounds by the content mode (scale to fill by default). A
// highlighted image, when set, is shown while highlighted. Takes no touches unless told to.
class ImageView : public View {
public:
    explicit ImageView(Rect frame = {});
    // A view of the image's size at the origin.
    explicit ImageView(const Image& image);

    const Image& image() const { return image_; }
    void setImage(const Image& image);
    const Image& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(const Image& image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    // Where the image is drawn in the bounds for the content mode.
    static Rect imageRect(const Size& imageSize, const Rect& bounds, ContentMode mode);

    Size sizeThatFits(Size size) const override { return image_.size(); }
    void draw(graphics::ImageContext& context, const Rect& rect) override;

private:
    Image image_;
    Image highlightedImage_;
    bool highlighted_ = false;
};

}  // namespace ui
