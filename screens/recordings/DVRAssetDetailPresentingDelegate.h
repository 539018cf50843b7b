#pragma once

namespace ui {
class ViewController;
}

// Whoever shows the recorded-asset detail in a popover: asked to close it (and then to
// uninitialise and release the detail). Main thread.
class DVRAssetDetailPresentingDelegate {
public:
    virtual ~DVRAssetDetailPresentingDelegate() = default;
    virtual void requestDissmisOfViewController(ui::ViewController& viewController) = 0;
};
