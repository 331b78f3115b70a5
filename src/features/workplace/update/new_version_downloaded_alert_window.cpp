#include "features/workplace/update/new_version_downloaded_alert_window.h"

#include "base/numbers.h"
#include "base/text.h"
#include "platform/text/plain_text_field.h"
#include "ui/core/app_colors.h"
#include "ui/windows/window.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

constexpr Rect AREA{0, 0, 270, 130};
constexpr Point TITLE{3, 5};
constexpr Rect BAR{25, 60, 220, 15};
constexpr Color BAR_COLOR = AppColors::GRAY_13;

} // namespace

NewVersionDownloadedAlertWindow::NewVersionDownloadedAlertWindow() : _percent(addText()) {
    const auto title = addText();
    title->setText("Quillbrook: new version downloading.");
    title->setPosition(TITLE.x, TITLE.y);
    setMouseChildren(false);
    setProgress(0);
}

Ref<PlainTextField> NewVersionDownloadedAlertWindow::addText() {
    return add<PlainTextField>(TextFormat{.size = 15, .color = AppColors::WHITE}, AutoSize::LEFT);
}

void NewVersionDownloadedAlertWindow::setProgress(double progress) {
    graphics().clear().beginFill(AppColors::BLACK, 0).drawRect(AREA);
    graphics().lineStyle(1, AppColors::BLACK).beginFill(BAR_COLOR).drawRect(BAR).noLine();
    graphics().beginFill(AppColors::ACCENT).drawRect(BAR.x + 1, BAR.y + 1, (BAR.width - 1) * progress, BAR.height - 1);
    _percent->setText(concat(roundHalfUp(progress * 100), "%"));
    _percent->setPosition(BAR.x + (BAR.width - _percent->width()) / 2, BAR.bottom());
}

void NewVersionDownloadedAlertWindow::show() {
    _window = WindowManager::createWindow(this, {.showCloseButton = false});
}

void NewVersionDownloadedAlertWindow::kill() {
    WindowManager::removeWindow(_window);
}

} // namespace qb
