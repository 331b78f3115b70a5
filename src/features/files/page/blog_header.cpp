/*
 * Builds a one-row strip whose contents are read from the task once, in build, except for the
 * completion, which follows the task through a handler. The Up button selects the file's project
 * in the navigator. The handler is registered on the task under this object, and close takes it
 * off again together with the button's listener.
 */
#include "features/files/page/blog_header.h"

#include "features/navigator/data_menu.h"
#include "model/data_base.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/time/date_utils.h"
#include "model/users/user.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/sliders/progress_bar.h"
#include "ui/core/h_box.h"
#include "ui/core/separator.h"
#include "ui/core/text_field.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

constexpr int EDGE = 5;
constexpr int GAP = 15;
constexpr double BAR_WIDTH = 200;
constexpr double BAR_HEIGHT = 18;
constexpr int CREATOR_SIZE = 14;
constexpr int DATE_SIZE = 12;
constexpr double LINE_HEIGHT = 2;

// Users and viewers see the completion; the others set it.
bool maySetCompletion(UserRole role) {
    return role != UserRole::USER && role != UserRole::VIEWER;
}

// The plain text colour stands in when the data base has no user with the creator's id.
Color creatorColor(const Task& task) {
    const Ref<User> creator = DataBase::getUser(task.creatorId);
    return creator ? creator->color() : AppColors::TEXT;
}

} // namespace

BlogHeader::BlogHeader(Ref<Task> task) : _task(std::move(task)) {}

void BlogHeader::build() {
    setName("fileHeader");
    _btnUp = make<IconButton>(IconAssets::FOLDER_UP_ICON, IconAssets::FOLDER_UP_ICON);
    _btnUp->setName("headerUp");
    ToolTipManager::registerToolTip(_btnUp, "Up");
    _btnUp->on(MouseEvent::CLICK, this, &BlogHeader::goUp);
    _creator = make<TextField>(AppFontNames::FREESET, CREATOR_SIZE, creatorColor(*_task), true);
    _creator->setName("creator");
    _creator->setText(_task->creator);
    _progress = make<ProgressBar>();
    _progress->setName("completion");
    _progress->setPrefix(COMPLETED);
    _progress->setSize(BAR_WIDTH, BAR_HEIGHT);
    _progress->setEnabled(maySetCompletion(_task->role));
    _date = make<TextField>(AppFontNames::ARIAL, DATE_SIZE, AppColors::TEXT);
    _date->setName("created");
    // A file without a creation date keeps an empty date text.
    if (!_task->created.empty())
        _date->setText(DateUtils::toDateString(DateUtils::getDateWithTimezone(_task->createdDate()), false));
    // A row above the line at the foot: the controls from the left, each centred to whole pixels.
    _row = add<HBox>();
    _row->setWholePixels(true);
    _row->setPadding(EDGE, 0);
    _row->setGap(GAP);
    _row->setAlign(LayoutTypes::CENTER);
    _row->setElements({_btnUp, _creator, _progress, _date});
    _line = add<Separator>(false, true);
    _task->addHandler(this, &BlogHeader::onProgress, "progress");
    // Fills the bar with the present value; the handler is there for later changes.
    onProgress();
    // The width is left at 0 for the owner to set; the height is fixed.
    setSize(0, HEIGHT);
}

void BlogHeader::onProgress() {
    // The task counts in percent and the bar in fractions: 45 becomes 0.45.
    _progress->setValue(_task->progress() / 100.0);
}

void BlogHeader::goUp() {
    const Ref<DataMenu> navigator = DataMenu::current();
    // The project is held weakly and may be gone; then, or without a navigator, the press does
    // nothing.
    if (const Ref<Project> project = _task->project.lock(); navigator && project)
        navigator->setSelectedProject(project);
}

void BlogHeader::draw() {
    // Of the height of 40 the row takes 38, and the line starts at 38 to fill the last 2.
    _row->setSize(_width, HEIGHT - LINE_HEIGHT);
    _line->setY(HEIGHT - LINE_HEIGHT);
    _line->setWidth(_width);
}

void BlogHeader::close() {
    _task->removeHandlers(this);
    _btnUp->off(this);
}

} // namespace qb
