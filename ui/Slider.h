#pragma once

#include <map>

#include "graphics/Image.h"
#include "ui/Control.h"

namespace ui {

// A value between a minimum and a maximum chosen by dragging a thumb along a track. A press
// anywhere on the slider moves the thumb there; value changed is sent on every move while
// continuous, else once on release. Setting the value in code sends nothing. The track left of
// the thumb shows the minimum-track image, the rest the maximum-track image (both stretched by
// their cap insets); images are looked up per state like a button's.
class Slider : public Control {
public:
    static constexpr double kDefaultThumbSize = 23;

    explicit Slider(Rect frame = {});

    float value() const { return value_; }
    void setValue(float value, bool animated = false);
    float minimumValue() const { return minimum_; }
    void setMinimumValue(float value);
    float maximumValue() const { return maximum_; }
    void setMaximumValue(float value);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    void setThumbImage(const graphics::Image& image, unsigned state = ControlStateNormal);
    void setMinimumTrackImage(const graphics::Image& image, unsigned state = ControlStateNormal);
    void setMaximumTrackImage(const graphics::Image& image, unsigned state = ControlStateNormal);
    graphics::Image thumbImageForState(unsigned state) const;
    graphics::Image minimumTrackImageForState(unsigned state) const;
    graphics::Image maximumTrackImageForState(unsigned state) const;
    graphics::Image currentThumbImage() const { return thumbImageForState(state()); }

    // The thumb's rectangle in the bounds for the present value.
    Rect thumbRect() const;

    bool wantsTouchDrags() const override { return true; }
    void draw(graphics::ImageContext& context, const Rect& rect) override;

protected:
    bool beginTracking(Point point) override;
    bool continueTracking(Point point) override;
    void endTracking(Point point) override;

private:
    static graphics::Image lookup(const std::map<unsigned, graphics::Image>& images, unsigned state);
    Size thumbSize() const;
    float valueAt(double x) const;
    void trackTo(Point point, bool report);

    float value_ = 0;
    float minimum_ = 0;
    float maximum_ = 1;
    bool continuous_ = true;
    bool changedWhileTracking_ = false;
    std::map<unsigned, graphics::Image> thumbs_;
    std::map<unsigned, graphics::Image> minimumTracks_;
    std::map<unsigned, graphics::Image> maximumTracks_;
};

}  // namespace ui
