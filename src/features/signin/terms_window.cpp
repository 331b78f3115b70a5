/*
 * Shows a long text in a clipped view beside a scroller, sized from the stage. build() makes the
 * parts and ties the resize listener to the time on the stage; fitToStage() sets the size, and
 * draw() derives the frame, the clip and the text width from it.
 */
#include "features/signin/terms_window.h"

#include "embedded/terms_of_service.h"
#include "platform/display/display_event.h"
#include "platform/display/stage.h"
#include "ui/controls/lists/scroller.h"
#include "ui/core/app_colors.h"
#include "ui/core/text_field.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

#include <algorithm>

namespace qb {
namespace {

constexpr double WIDEST = 700;
constexpr double STAGE_MARGIN_X = 50;
constexpr double STAGE_MARGIN_Y = 100;
constexpr double FRAME_INSET = 10;
constexpr double FRAME_ROOM_X = 20;
constexpr double FRAME_ROOM_Y = 30;
constexpr double TEXT_INSET = 5;
constexpr double SCROLLER_WIDTH = 10;
constexpr int FONT_SIZE = 11;

} // namespace

Ref<TermsWindow> TermsWindow::open() {
    const auto terms = make<TermsWindow>();
    WindowManager::createWindow(terms);
    return terms;
}

void TermsWindow::build() {
    Container::build();
    _frame = add<Sprite>();
    _frame->setPosition(FRAME_INSET, FRAME_INSET);
    _view = add<Sprite>();
    _view->setPosition(FRAME_INSET, FRAME_INSET);
    _text = _view->add<TextField>(AppFontNames::ARIAL, FONT_SIZE, AppColors::TEXT);
    _text->setName("terms");
    _text->setWordWrap(true);
    _text->setX(TEXT_INSET);
    _text->setText(std::string(embedded::terms_of_service()));
    _scroller = make<Scroller>();

    // The stage outlives this window, so the resize listener is added on arrival and taken off
    // again on removal.
    on(DisplayEvent::ADDED_TO_STAGE, this,
       [this] { Stage::instance().on(Event::RESIZE, this, &TermsWindow::fitToStage); });
    on(DisplayEvent::REMOVED_FROM_STAGE, this, [this] { Stage::instance().off(Event::RESIZE, this); });
    fitToStage();
}

void TermsWindow::fitToStage() {
    const Stage& stage = Stage::instance();
    // A stage of 800 by 600 gives 700 by 500, as WIDEST caps the 750; a stage 600 wide gives 550.
    setSize(std::min(stage.stageWidth() - STAGE_MARGIN_X, WIDEST), stage.stageHeight() - STAGE_MARGIN_Y);
    // The windows were placed for the old size of this one.
    if (const Ref<Window> shown = window()) {
        shown->redrawWindow();
        WindowManager::updateDisplay();
    }
}

void TermsWindow::draw() {
    // At 700 by 500 the frame is 670 by 470. The maximum with 0 keeps a very small stage from
    // giving negative sizes.
    const double frameWidth = std::max(0.0, _width - FRAME_ROOM_X - SCROLLER_WIDTH);
    const double frameHeight = std::max(0.0, _height - FRAME_ROOM_Y);
    _frame->graphics().clear().lineStyle(1, AppColors::LINE).drawRect(0, 0, frameWidth, frameHeight);
    // The clip is wider than the frame by the scroller, which stands just outside the frame's
    // right edge.
    _view->setClipRect(Rect{0, 0, frameWidth + SCROLLER_WIDTH, frameHeight});
    // The width comes before fit() below, because the wrapped text's height depends on it.
    _text->setWidth(std::max(0.0, frameWidth - 2 * TEXT_INSET));
    _scroller->setPosition(frameWidth, 0);
    _scroller->setSize(SCROLLER_WIDTH, frameHeight);
    // The lines of the frame take a pixel above and below.
    _scroller->fit(*_view, _text, _text->height(), frameHeight - 2);
}

} // namespace qb
