/*
 * Shows up to three choices as buttons in a column and reports the chosen one as an event of the
 * pop-up, which then closes its window. The buttons exist only after build, so offerDownloadOnly
 * must come later.
 */
#include "features/viewers/save/save_file_pop_up.h"

#include "features/viewers/save/save_file_pop_up_event.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/core/app_colors.h"
#include "ui/core/v_box.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr double CORNER = 10;

} // namespace

void SaveFilePopUp::build() {
    Container::build();
    _btnDownload = addChoice("Download file", SaveFilePopUpEvent::DOWNLOAD_FILE);
    _btnSaveDrawing = addChoice("Save drawing", SaveFilePopUpEvent::SAVE_DRAWING);
    _btnSaveDrawingAndText = addChoice("Save drawing & text", SaveFilePopUpEvent::SAVE_DRAWING_AND_TEXT);
    // The choices stand in a column from the top; those left out when only the download is offered hide below it.
    const auto column = add<VBox>();
    column->setPadding(MARGIN);
    column->setGap(GAP);
    column->setElements({_btnDownload, _btnSaveDrawing, _btnSaveDrawingAndText});
    column->setSize(WIDTH, HEIGHT);
    setSize(WIDTH, HEIGHT);
}

Ref<Button> SaveFilePopUp::addChoice(const std::string& label, const EventName<>& choice) {
    const auto button = make<Button>(label);
    button->setName(label);
    button->setSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    // The choice is copied into the handler, which outlives the reference passed in. The event
    // goes out before the window is removed, so listeners hear it while the pop-up is still in
    // place.
    button->on(MouseEvent::CLICK, this, [this, choice] {
        dispatchEvent(choice);
        WindowManager::removeWindow(window());
    });
    return button;
}

void SaveFilePopUp::offerDownloadOnly() {
    _btnSaveDrawing->setVisible(false);
    _btnSaveDrawingAndText->setVisible(false);
    // Only the pop-up shrinks; the column keeps its full size, and the download button stays first
    // in it.
    setSize(WIDTH, HEIGHT - SAVING_HEIGHT);
}

void SaveFilePopUp::draw() {
    // Clearing first keeps the taller outline from showing beneath the reduced one.
    graphics().clear().beginFill(AppColors::GRAY_4).drawRoundRect(0, 0, _width, _height, CORNER, CORNER);
}

} // namespace qb
