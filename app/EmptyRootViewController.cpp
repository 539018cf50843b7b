/*
 * Builds a plain screen in code, with one centred label that is created together with the view.
 */
#include "app/EmptyRootViewController.h"

#include "ui/Label.h"
#include "ui/Screen.h"

std::shared_ptr<EmptyRootViewController> EmptyRootViewController::emptyRootViewController()
{
    return std::shared_ptr<EmptyRootViewController>(new EmptyRootViewController());
}

ui::Label* EmptyRootViewController::msgLabel()
{
    // Asking for the view runs loadView() if it has not run yet; before that msgLabel_ is null.
    // The returned pointer stays owned by the controller.
    view();
    return msgLabel_.get();
}

void EmptyRootViewController::loadView()
{
    const ui::Rect bounds = ui::Screen::mainScreen().bounds();
    auto root = std::make_shared<ui::View>(bounds);
    root->setBackgroundColor(ui::Color::fromBytes(18, 22, 30));
    // On a 1024 x 768 screen this puts the corner at (212, 344); the flexible margins keep the
    // label centred when the size changes.
    msgLabel_ = std::make_shared<ui::Label>(ui::Rect(bounds.width() / 2 - 300, bounds.height() / 2 - 40, 600, 80));
    msgLabel_->setAutoresizingMask(ui::AutoresizingFlexibleLeftMargin | ui::AutoresizingFlexibleRightMargin
        | ui::AutoresizingFlexibleTopMargin | ui::AutoresizingFlexibleBottomMargin);
    msgLabel_->setFont(ui::Font::systemFont(20));
    msgLabel_->setTextColor(ui::Color::fromBytes(210, 216, 226));
    msgLabel_->setTextAlignment(ui::TextAlignment::Center);
    msgLabel_->setNumberOfLines(2);
    root->addSubview(msgLabel_);
    setView(root);
}
