/*
 * Builds the page navigation row and lays it out anew whenever the page count changes. The panel
 * does not turn pages itself: it exposes its buttons, and announces a typed page without the
 * number, which the listener reads from the input field.
 */
#include "features/viewers/controls/image_navigation_panel.h"

#include "features/viewers/controls/panel_button.h"
#include "platform/input/focus_event.h"
#include "platform/input/keyboard_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/core/app_colors.h"
#include "ui/core/i_text_input.h"
#include "ui/core/text_field.h"

#include <string>

namespace qb {
namespace {

constexpr int ENTER = 13;

} // namespace

void ImageNavigationPanel::build() {
    Panel::build();
    setBackgroundAlpha(0);
    _btnPrevDrawing = panelButton(IconAssets::LEFT_COMMENT_ICON_BW, IconAssets::LEFT_COMMENT_ICON_COLOR,
                                  "Previous markup", "btnPrevDrawing");
    _btnPrev = panelButton(IconAssets::LEFT_ICON_BW, IconAssets::LEFT_ICON_COLOR, "Previous page", "btnPrev");
    _inputFrame = make<TextInput>("ArialE", FONT_SIZE);
    _inputFrame->setName("inputFrame");
    _inputFrame->setSize(INPUT_WIDTH, INPUT_HEIGHT);
    _inputFrame->setAlign(TextAlign::RIGHT);
    _inputFrame->setSoftKeyboardType("number");
    // These limits bound the typing, not the page: with 12 pages, "0", "999" or an empty text can
    // still be announced.
    _inputFrame->input()->setMaxChars(PAGE_DIGITS);
    _inputFrame->input()->setRestrict("0-9");
    _inputFrame->setText("1");
    _inputFrame->on(KeyboardEvent::KEY_UP, this, [this](const KeyboardEvent& key) {
        if (key.keyCode == ENTER)
            dispatchEvent(PAGE_TYPED);
    });
    // Leaving the field announces even if the text is unchanged, so Enter followed by leaving
    // announces twice.
    _inputFrame->on(FocusEvent::FOCUS_OUT, this, [this] { dispatchEvent(PAGE_TYPED); });
    _totalFrames = make<TextField>("ArialE", FONT_SIZE, AppColors::TEXT);
    _totalFrames->setName("totalFrames");
    _btnNext = panelButton(IconAssets::RIGTH_ICON_BW, IconAssets::RIGTH_ICON_COLOR, "Next page", "btnNext");
    _btnNextDrawing = panelButton(IconAssets::RIGTH_COMMENT_ICON_BW, IconAssets::RIGTH_COMMENT_ICON_COLOR,
                                  "Next markup", "btnNextDrawing");
    // Comes last in build, because it lays out all six elements and they must exist by then.
    setTotalFrames(1);
}

void ImageNavigationPanel::setTotalFrames(int count) {
    _totalFrames->setText("/ " + std::to_string(count));
    // The layout is repeated because the text's width varies with the count, as from "/ 9" to "/
    // 120", and the panel is then sized to its new content.
    createElements({_btnPrevDrawing, _btnPrev, _inputFrame, _totalFrames, _btnNext, _btnNextDrawing});
    setSize(minContentWidth(), HEIGHT);
}

} // namespace qb
