/*
 * Shows one stored file as a row and answers clicks by mode: in the normal mode the name asks to
 * open the file, and any other click flips the mark. The row keeps no copy of the file or its
 * task; both are looked up when needed, and the task may be missing. The mode icon and the
 * download bar come and go with the mode and the download, and draw places whichever of them
 * exist.
 */
#include "features/files/browser/file_list_renderer.h"

#include "base/numbers.h"
#include "features/files/browser/row_mode_icon.h"
#include "model/data_base.h"
#include "model/places/task.h"
#include "model/time/date_utils.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/sliders/download_bar.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/rectangle_shape.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {
namespace {

constexpr double NAME_X = 40;
constexpr double DATE_RIGHT = 30;
constexpr double SIZE_BEFORE_DATE = 65;
constexpr double SIZE_GAP = 10;
constexpr double NAME_BEFORE_SIZE = 5;
constexpr double LINE_HEIGHT = 24;
constexpr double GIGABYTE_FROM = 1000;
constexpr double BAR_GAP = 3;

} // namespace

FileListRenderer::FileListRenderer(const ListItem& item) : ListRenderer(item) {}

std::string FileListRenderer::sizeText(double megabytes) {
    // The unit changes at 1000 but the divisor is 1024, so 999 stays "999Mb" and 1536 becomes
    // "1.50Gb".
    if (megabytes >= GIGABYTE_FROM)
        return toFixed(megabytes / 1024, 2) + "Gb";
    return numberText(megabytes) + "Mb";
}

std::string FileListRenderer::dateText(double createdMs) {
    const Date created(createdMs);
    return DateUtils::getDateStringLocal(created) + "   " + DateUtils::toTimeString(created);
}

void FileListRenderer::build() {
    const StoredFile shown = file();
    _size = add<TextField>(AppFontNames::ARIAL, 13, AppColors::TEXT);
    _size->setText(sizeText(shown.size));
    _size->setMouseEnabled(false);
    _date = add<TextField>(AppFontNames::ARIAL, 13, AppColors::TEXT);
    _date->setText(dateText(shown.created));
    _date->setMouseEnabled(false);
    _bar->setVisible(false);
    // The name takes the mouse while size and date do not, which lets clickHandler tell a click on
    // the name by its target.
    _text->setMouseEnabled(true);
    _text->setX(NAME_X);
    ListRenderer::build();
}

void FileListRenderer::draw() {
    ListRenderer::draw();
    setClipRect(Rect{0, 0, _width, _height});
    const double top = std::round((_height - LINE_HEIGHT) / 2);
    // The columns are set from the right, each from the one before. In a row 500 wide, a date 130
    // wide stands at 340, a size 50 wide at 340 - 65 = 275, and the name gets 275 - 5 - 40 = 230.
    // A size 70 wide needs 80 and stands at 260.
    _date->setPosition(_width - DATE_RIGHT - _date->width(), top);
    // A size wider than its column takes room from the name rather than running into the date.
    _size->setPosition(_date->x() - std::max(SIZE_BEFORE_DATE, _size->width() + SIZE_GAP), top);
    _text->setY(top);
    _text->setWidth(std::max(0.0, _size->x() - NAME_BEFORE_SIZE - NAME_X));
    if (_modeIcon)
        _modeIcon->setPosition(0, std::round((_height - _modeIcon->height()) / 2));
    if (_downloadBar)
        _downloadBar->setPosition(NAME_X, _text->y() + _text->height() + BAR_GAP);
}

void FileListRenderer::clickHandler(MouseEvent& event) {
    if (_mode == GalleryMode::NORMAL && event.target() == _text.get())
        return void(dispatchEvent(EVENT_GO_TO_TASK));
    setSelected(!_selected);
    dispatchEvent(Event::SELECT);
}

void FileListRenderer::activateByKey() {
    if (_mode == GalleryMode::NORMAL)
        return void(dispatchEvent(EVENT_GO_TO_TASK));
    ListRenderer::activateByKey();
}

// Sends no event and does not call the base version; whoever wants the change known sends SELECT,
// as clickHandler does.
void FileListRenderer::setSelected(bool selected) {
    _selected = selected;
    if (_modeIcon)
        _modeIcon->setToggled(selected);
}

void FileListRenderer::setCurrentMode(GalleryMode mode) {
    if (mode == _mode)
        return;
    _mode = mode;
    // Set directly, because rebuildModeIcon makes a new icon from _mode and _selected; both must
    // have their new values before it runs.
    _selected = false;
    rebuildModeIcon();
}

Ref<Task> FileListRenderer::fileItem() const {
    return DataBase::getTask(file().taskId);
}

void FileListRenderer::rebuildModeIcon() {
    if (_modeIcon)
        removeChild(std::exchange(_modeIcon, {}));
    const Ref<Task> item = fileItem();
    // Without a task there is nothing to download, so the row goes without an icon in this mode.
    if (_mode == GalleryMode::DOWNLOAD_MODE && !item)
        return;
    _modeIcon = makeRowModeIcon(*this, _mode, _selected, item && item->hasActiveDownload());
    draw();
}

void FileListRenderer::updateDownloadProgress() {
    const Ref<Task> item = fileItem();
    if (!item)
        return;
    // While the download runs, the bar is made on the first call and then just updated. Once it
    // has ended, the bar goes, the mark is dropped and the icon is made anew without the active
    // download. With neither a download nor a bar, nothing changes.
    if (item->hasActiveDownload()) {
        if (!_downloadBar)
            _downloadBar = add<DownloadBar>();
        _downloadBar->setDownloadProgress(item->activeDownloadProgress());
        return draw();
    }
    if (!_downloadBar)
        return;
    removeChild(std::exchange(_downloadBar, {}));
    _selected = false;
    rebuildModeIcon();
}

} // namespace qb
