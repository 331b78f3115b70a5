#include "ui/controls/sliders/download_bar.h"

#include "base/numbers.h"
#include "platform/text/plain_text_field.h"
#include "ui/core/app_colors.h"

namespace qb {

namespace {
constexpr Color OUTLINE = 0x6995B8;
} // namespace

DownloadBar::DownloadBar(double width, double height) : _progress(add<Shape>()) {
    graphics().lineStyle(1, OUTLINE).beginFill(AppColors::GRAY_13).drawRect(0, 0, width, height);
    _progress->graphics().beginFill(AppColors::ACCENT).drawRect(0, 0, width, height);
    setDownloadProgress(0);

    const auto label = add<PlainTextField>(TextFormat{.size = 7, .color = AppColors::WHITE}, AutoSize::LEFT);
    label->setText("DOWNLOADING");
    label->setMouseEnabled(false);
    label->setPosition((width - label->width()) / 2, -1);
}

void DownloadBar::setDownloadProgress(double fraction) {
    _progress->setScaleX(clamped(fraction, 0, 1));
}

} // namespace qb
