// Builds a sample screen with every control of the view toolkit and draws it into a PNG file,
// so that anyone can look at what the toolkit draws. With --window it shows the screen in a
// window instead (mouse, wheel and keys work).
//
//   toolkit_sample [output.png] [--window]
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "graphics/ImageContext.h"
#include "platform/Log.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/MoviePlayerView.h"
#include "ui/Renderer.h"
#include "ui/ScriptedMoviePlayer.h"
#include "ui/SearchBar.h"
#include "ui/Slider.h"
#include "ui/TabBarController.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/Window.h"
#include "ui/qt/QtRaceSuppressions.h"  // once per program
#include "ui/qt/QtShutdownLeaks.h"
#include "ui/qt/WindowHost.h"

using namespace ui;

namespace {

// A small picture: a sunset gradient with a sun, so content modes show.
graphics::Image picture(double w, double h)
{
    // All positions scale with w and h, so one routine serves icon and video frame alike. The sun
    // takes both its width and height from w, which keeps it round at any aspect ratio. For 120 x
    // 80 it starts at y 36 and is 36 across, ending at 72; the ground starts at 64 and, being
    // drawn last, hides the lowest 8.
    graphics::ImageContext c({ w, h });
    c.drawLinearGradient(
        { 0, 0 }, { 0, h }, { { 0, Color::fromBytes(40, 60, 160) }, { 1, Color::fromBytes(250, 150, 60) } });
    c.setFillColor(Color::fromBytes(255, 230, 80));
    c.fillEllipse(Rect(w * 0.55, h * 0.45, w * 0.3, w * 0.3));
    c.setFillColor(Color::fromBytes(30, 40, 30));
    c.fillRect(Rect(0, h * 0.8, w, h * 0.2));
    return c.makeImage();
}

// A button background that stretches between its rounded caps.
graphics::Image capsule(const Color& color)
{
    // The insets of 11 exceed the corner radius of 10, so the curved corners lie wholly in the
    // fixed parts. Of the 24 units, 24 - 11 - 11 = 2 are left in the middle to stretch in each
    // direction. A larger radius needs larger insets, and a larger image if no middle would
    // remain.
    graphics::ImageContext c({ 24, 24 });
    c.setFillColor(color);
    c.fillRoundedRect(Rect(0, 0, 24, 24), 10);
    c.setStrokeColor(Color::whiteColor().withAlpha(0.6));
    // Half a unit inwards, a line one unit wide covers 0 to 1 and is not cut at the image's edge.
    c.strokeRoundedRect(Rect(0.5, 0.5, 23, 23), 10);
    return c.makeImage().resizable({ 11, 11, 11, 11 });
}

// Only builds the label; the caller adds it to a view.
std::shared_ptr<Label> caption(const std::string& text, Rect frame)
{
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::boldSystemFont(13));
    label->setTextColor(Color::fromBytes(180, 190, 210));
    return label;
}

// Feeds the sample table, acting as data source and delegate in one object. It holds no state:
// each row's content is computed from its index, so a cell can be filled again at any time and in
// any order.
class SampleRows : public TableViewDataSource, public TableViewDelegate {
public:
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 20; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, IndexPath path) override
    {
        // Dequeuing gives null when no cell is free for reuse. The new cell carries the same
        // "Sample" identifier that is asked for here; if the two differed, its cells would not be
        // found again.
        auto cell = table.dequeueReusableCellWithIdentifier("Sample");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "Sample");
        // A reused cell may still show another row, so both texts and the accessory are set on
        // each call, None included. Index 0 gives "Channel 1", the film and a disclosure mark;
        // index 1 gives "Channel 2", the news and no mark.
        cell->textLabel().setText("Channel " + std::to_string(path.row + 1));
        cell->detailTextLabel().setText(path.row % 2 ? "News at nine" : "Film: The long night");
        cell->setAccessoryType(
            path.row % 3 == 0 ? TableViewCellAccessoryType::DisclosureIndicator : TableViewCellAccessoryType::None);
        return cell;
    }
};

// The screen behind the first tab. Loading its view creates the root and fills it in one pass with
// fixed frames; the table's rows and the movie player stay in members because they are needed
// after that pass ends.
class SampleScreen : public ViewController {
public:
    void loadView() override
    {
        // The size is that of the 1024 x 768 window made in main, less the strip the tab bar
        // takes. The frames in build() are absolute and assume this size, so a change to the
        // window means laying them out again.
        auto root = std::make_shared<View>(Rect(0, 0, 1024, 768 - TabBarController::kTabBarHeight));
        root->setBackgroundColor(Color::fromBytes(24, 28, 38));
        setView(root);
        build(*root);
    }

private:
    // Works down the left column and then the right one, which starts at x 460 below the labels.
    // Each group is a caption followed by its controls. The local pointers end with this method,
    // so a view has to be added to the root, or to a view inside it, to stay on the screen.
    void build(View& root)
    {
        auto title = std::make_shared<Label>(Rect(20, 10, 600, 36));
        title->setText("View toolkit sample");
        title->setFont(Font::named("Arial-BoldMT", 26));
        title->setTextColor(Color::whiteColor());
        root.addSubview(title);

        // Buttons.
        root.addSubview(caption("Buttons", Rect(20, 52, 200, 18)));
        auto plain = std::make_shared<Button>(Rect(20, 74, 140, 40), ButtonType::RoundedRect);
        plain->setTitle("Rounded");
        root.addSubview(plain);
        auto custom = std::make_shared<Button>(Rect(170, 74, 140, 40));
        custom->setTitle("Watch now");
        custom->setBackgroundImage(capsule(Color::fromBytes(30, 120, 220)));
        // Without a state argument the image is for the normal state; this darker one is for the
        // highlighted state, which a press in window mode can bring up.
        custom->setBackgroundImage(capsule(Color::fromBytes(20, 80, 160)), ControlStateHighlighted);
        root.addSubview(custom);
        auto selected = std::make_shared<Button>(Rect(320, 74, 140, 40));
        selected->setTitle("Record");
        selected->setTitle("Recording", ControlStateSelected);
        selected->setBackgroundImage(capsule(Color::fromBytes(90, 90, 100)));
        selected->setBackgroundImage(capsule(Color::fromBytes(200, 40, 40)), ControlStateSelected);
        // Selecting the button makes the "Recording" title and red capsule appear in the still
        // picture, where nobody can press it.
        selected->setSelected(true);
        root.addSubview(selected);
        auto disabled = std::make_shared<Button>(Rect(470, 74, 140, 40));
        disabled->setTitle("Disabled");
        disabled->setBackgroundImage(capsule(Color::fromBytes(30, 120, 220)));
        disabled->setEnabled(false);
        root.addSubview(disabled);
        auto withImage = std::make_shared<Button>(Rect(620, 74, 160, 40));
        withImage->setImage(picture(28, 28));
        withImage->setTitle(" With image");
        withImage->setBackgroundImage(capsule(Color::fromBytes(60, 140, 80)));
        root.addSubview(withImage);

        // Labels.
        root.addSubview(caption("Labels", Rect(20, 124, 200, 18)));
        auto left = std::make_shared<Label>(Rect(20, 146, 230, 24));
        left->setText("Left aligned, one line that is far too long to fit");
        left->setTextColor(Color::whiteColor());
        root.addSubview(left);
        auto centred = std::make_shared<Label>(Rect(260, 146, 200, 24));
        centred->setText("Centred");
        centred->setTextAlignment(TextAlignment::Center);
        centred->setTextColor(Color::yellowColor());
        centred->setBackgroundColor(Color::fromBytes(60, 60, 80));
        root.addSubview(centred);
        auto shrink = std::make_shared<Label>(Rect(470, 146, 150, 24));
        shrink->setText("Shrinks to fit the width");
        // The font may shrink to fit 150 units of width, but not below the minimum of 9 set next.
        shrink->setAdjustsFontSizeToFitWidth(true);
        shrink->setMinimumFontSize(9);
        shrink->setTextColor(Color::cyanColor());
        root.addSubview(shrink);
        auto lines = std::make_shared<Label>(Rect(630, 132, 370, 60));
        lines->setText("Up to three lines of centred text, wrapped at word boundaries and shortened at the end when "
                       "there is more than the three lines can hold.");
        lines->setNumberOfLines(3);
        lines->setLineBreakMode(LineBreakMode::WordWrap);
        lines->setTextAlignment(TextAlignment::Center);
        lines->setFont(Font::named("Arial-BoldMT", 13));
        lines->setTextColor(Color::whiteColor());
        root.addSubview(lines);

        // Image views.
        root.addSubview(caption("Image views: scale to fill, aspect fit, centre", Rect(20, 198, 400, 18)));
        // One 120 x 80 picture goes into three 130 x 130 boxes, so the modes can be compared.
        // Scale to fill distorts it to 130 x 130; aspect fit enlarges it by 130/120 to about 130 x
        // 87; centre leaves it at 120 x 80 with margins of 5 and 25.
        auto image = picture(120, 80);
        ContentMode modes[] = { ContentMode::ScaleToFill, ContentMode::ScaleAspectFit, ContentMode::Center };
        for (int i = 0; i < 3; ++i) {
            auto v = std::make_shared<ImageView>(Rect(20 + i * 140, 220, 130, 130));
            v->setImage(image);
            v->setContentMode(modes[i]);
            v->setBackgroundColor(Color::fromBytes(50, 50, 60));
            v->setBorderColor(Color::fromBytes(120, 120, 140));
            v->setBorderWidth(1);
            v->setClipsToBounds(true);
            root.addSubview(v);
        }

        // Text input.
        root.addSubview(caption("Text fields and search bar", Rect(20, 360, 300, 18)));
        auto field = std::make_shared<TextField>(Rect(20, 382, 200, 32));
        field->setBorderStyle(TextBorderStyle::RoundedRect);
        field->setPlaceholder("Account ID");
        root.addSubview(field);
        auto secure = std::make_shared<TextField>(Rect(230, 382, 200, 32));
        secure->setBorderStyle(TextBorderStyle::RoundedRect);
        secure->setSecureTextEntry(true);
        secure->setText("secret");
        root.addSubview(secure);
        auto search = std::make_shared<SearchBar>(Rect(20, 422, 410, 44));
        search->setPlaceholder("Search programmes");
        search->setShowsCancelButton(true);
        root.addSubview(search);

        // Slider and spinners.
        root.addSubview(caption("Slider and activity indicators", Rect(20, 476, 300, 18)));
        auto slider = std::make_shared<Slider>(Rect(20, 498, 300, 30));
        // The maximum comes before the value so that 40 is already within the range when it is
        // set.
        slider->setMaximumValue(100);
        slider->setValue(40);
        root.addSubview(slider);
        ActivityIndicatorStyle styles[]
            = { ActivityIndicatorStyle::WhiteLarge, ActivityIndicatorStyle::White, ActivityIndicatorStyle::Gray };
        for (int i = 0; i < 3; ++i) {
            auto spinner = std::make_shared<ActivityIndicatorView>(styles[i]);
            // The centres are at x 350, 390 and 430; y 513 is the middle of the slider's frame
            // (498 + 30 / 2), which puts all of them in one row.
            spinner->setCenter({ 350.0 + i * 40, 513 });
            spinner->startAnimating();
            // The spinners are left stopped, so the picture does not depend on the moment it is
            // drawn. Turning off hiding when stopped keeps them visible.
            spinner->stopAnimating();
            spinner->setHidesWhenStopped(false);
            root.addSubview(spinner);
        }

        // Text view.
        root.addSubview(caption("Text view", Rect(20, 540, 300, 18)));
        auto text = std::make_shared<TextView>(Rect(20, 562, 410, 140));
        text->setText("Director: A. Person\nCast: B. Someone, C. Another\n\nA read-only text view scrolls when its "
                      "text is longer than it is high. This one holds a programme description as the detail "
                      "popover shows it, with the director and the cast on lines of their own.");
        text->setFont(Font::systemFont(14));
        text->setCornerRadius(6);
        text->setClipsToBounds(true);
        root.addSubview(text);

        // Table.
        root.addSubview(caption("Table view", Rect(460, 198, 260, 18)));
        auto table = std::make_shared<TableView>(Rect(460, 220, 260, 300));
        table->setRowHeight(50);
        // One object fills both roles. It is set before reloadData(), which needs a source to ask
        // for rows, and the selection follows once the rows are known. At 50 per row the 300 high
        // table shows 6 of the 20 rows, leaving the rest to scroll to.
        table->setDataSource(rows_);
        table->setDelegate(rows_);
        table->reloadData();
        table->selectRowAtIndexPath(IndexPath { 0, 1 }, false, TableViewScrollPosition::None);
        root.addSubview(table);

        // Movie player view with its embedded controls, showing a still frame.
        root.addSubview(caption("Movie player (embedded controls)", Rect(460, 530, 400, 18)));
        player_ = ScriptedMoviePlayer::make();
        // The scripted steps give the controls something to show: position 1250 of 3725 is about a
        // third of the way through.
        player_->perform({ ScriptedMoviePlayer::Step::length(3725), ScriptedMoviePlayer::Step::time(1250) });
        auto movie = player_->view();
        movie->setFrame(Rect(460, 552, 300, 169));
        // The still frame is 16:9 and the view, 300 x 169, nearly so, which leaves the picture
        // practically undistorted. The controls are refreshed last, after the player has its
        // length and time and the view its size.
        movie->setVideoFrame(picture(320, 180));
        movie->refreshControls();
        root.addSubview(movie);

        // Alpha, corner radius, clipping and a turned view.
        root.addSubview(caption("Alpha, corners, clipping, transform", Rect(740, 198, 280, 18)));
        // From left to right alpha falls 1, 0.75, 0.5, 0.25 while the radius grows 0, 9, 18, 27.
        // Half of 56 is 28, so the last square is almost a circle. The step of 64 leaves gaps of
        // 8.
        for (int i = 0; i < 4; ++i) {
            auto square = std::make_shared<View>(Rect(740 + i * 64, 220, 56, 56));
            square->setBackgroundColor(Color::fromBytes(230, 80, 60));
            square->setAlpha(1.0 - i * 0.25);
            square->setCornerRadius(i * 9);
            root.addSubview(square);
        }
        auto clip = std::make_shared<View>(Rect(740, 290, 120, 80));
        clip->setBackgroundColor(Color::fromBytes(60, 60, 90));
        clip->setClipsToBounds(true);
        // The child is as large as its parent but shifted by (60, 40), so half of it sticks out in
        // each direction. Clipping leaves a 60 x 40 green quarter in the corner; without it the
        // green would run over the neighbouring views.
        auto big = std::make_shared<View>(Rect(60, 40, 120, 80));
        big->setBackgroundColor(Color::greenColor());
        clip->addSubview(big);
        root.addSubview(clip);
        auto turned = std::make_shared<Label>(Rect(880, 310, 120, 30));
        turned->setText("Turned label");
        turned->setTextColor(Color::whiteColor());
        turned->setBackgroundColor(Color::fromBytes(90, 40, 120));
        turned->setTextAlignment(TextAlignment::Center);
        // A quarter turn: the frame above describes the label before turning, so its 120 x 30
        // appears as 30 wide and 120 high.
        turned->setTransform(AffineTransform::rotation(-M_PI / 2));
        root.addSubview(turned);
    }

    // Held by the screen, so the rows live as long as it does, whatever kind of reference the
    // table keeps.
    std::shared_ptr<SampleRows> rows_ = std::make_shared<SampleRows>();
    std::shared_ptr<ScriptedMoviePlayer> player_;
};

}  // namespace

// Builds the same window for both modes, then either runs it interactively or draws it once to a
// file. Exit status 1 means that the file could not be written; in window mode the status comes
// from the event loop.
int main(int argc, char** argv)
{
    std::string output = "toolkit-sample.png";
    bool showWindow = false;
    // An argument other than the flag is taken as the output path, and the last one wins: "a.png
    // b.png" writes b.png.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0)
            showWindow = true;
        else
            output = argv[i];
    }
    auto window = std::make_shared<Window>(Rect(0, 0, 1024, 768));
    auto tabs = std::make_shared<TabBarController>();
    auto sample = std::make_shared<SampleScreen>();
    sample->setTitle("Controls");
    // The second and third controllers have a title and nothing more; they are there to give the
    // tab bar further items.
    auto second = std::make_shared<ViewController>();
    second->setTitle("On Demand");
    auto third = std::make_shared<ViewController>();
    third->setTitle("Search");
    tabs->setViewControllers({ sample, second, third });
    window->setRootViewController(tabs);
    // This branch returns before the drawing below, so no PNG is written and an output path given
    // along with the flag has no effect.
    if (showWindow) {
        WindowHost host(window);
        host.show();
        return host.exec();
    }
    // No host shows the window on this path, so it is made visible here, before the renderer draws
    // it.
    window->makeKeyAndVisible();
    auto written = Renderer::renderToPNG(*window, output);
    if (!written) {
        std::fprintf(
            stderr, "toolkit_sample: cannot write %s (%s)\n", output.c_str(), written.error().description().c_str());
        return 1;
    }
    // On success the path is all that main prints to standard output, so a script can read it from
    // there; the failure message goes to standard error.
    std::printf("%s\n", output.c_str());
    return 0;
}
