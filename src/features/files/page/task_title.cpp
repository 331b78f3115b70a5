/*
 * Lays out a file's name with its participants below and the media summary at the right. setTask
 * fills the name and the summary and then calls draw, which places the summary before
 * writeParticipants measures the room left of it. The participants are therefore chosen anew on
 * each draw, as the width allows.
 */
#include "features/files/page/task_title.h"

#include "base/rich_text.h"
#include "base/text.h"
#include "features/files/page/file_info_view.h"
#include "model/places/task.h"
#include "ui/core/text_field.h"
#include "ui/core/text_fit.h"

#include <cmath>

namespace qb {
namespace {

constexpr double LEFT = 10;
constexpr int NAME_SIZE = 20;
constexpr int PARTICIPANTS_SIZE = 11;
/// Between the participants and the summary at the right.
constexpr double INFO_GAP = 20;

// Length is counted in characters, not bytes; a name over the limit is cut to one character less
// than the limit.
std::string shownName(const std::string& name) {
    if (characterCount(name) <= TaskTitle::LONGEST_NAME)
        return name;
    return characters(name, 0, TaskTitle::LONGEST_NAME - 1);
}

/// The first `count` participants, and "..." when more follow.
RichText participantsOf(const Task& task, std::size_t count) {
    RichText line = "<b>Participants</b>: ";
    if (task.responders.empty())
        return line + "none";
    for (std::size_t index = 0; index < count; ++index) {
        if (index > 0)
            line += ", ";
        line += colored(task.responders[index].name, task.responders[index].color);
    }
    // Two of five names end in ", ..."; with a count of 0 the dots stand alone, without a comma.
    if (count < task.responders.size())
        line += count > 0 ? RichText(", ...") : RichText("...");
    return line;
}

} // namespace

void TaskTitle::build() {
    _name = add<TextField>(AppFontNames::FREESET, NAME_SIZE, AppColors::TEXT, true);
    _name->setName("fileName");
    _participants = add<TextField>(AppFontNames::ARIAL, PARTICIPANTS_SIZE, AppColors::TEXT);
    _participants->setName("participants");
    _participants->setSelectable(true);
    _info = add<FileInfoView>();
    setSize(0, HEIGHT);
}

void TaskTitle::setTask(const Ref<Task>& task) {
    _task = task;
    // A null task leaves the name, the summary and the participants as they were.
    if (task) {
        _name->setText(shownName(task->name()));
        _info->setData(task);
    }
    draw();
}

void TaskTitle::draw() {
    if (!_name)
        return;
    const double top = std::trunc((_height - _participants->height() - _name->height()) / 2);
    _name->setPosition(LEFT, top);
    _participants->setPosition(LEFT, top + _name->height());
    _info->setPosition(std::max(0.0, _width - _info->width()), std::round((_height - _info->height()) / 2));
    writeParticipants();
}

// As many participants as the room left of the summary takes, in their order; "..." stands for the others.
void TaskTitle::writeParticipants() {
    if (!_task)
        return;
    // At a width of 600 with a summary 200 wide, the summary starts at 400 and the room is 400 -
    // 20 - 10 = 370.
    const double room = _info->x() - INFO_GAP - LEFT;
    const std::size_t all = _task->responders.size();
    // Measuring writes the text into the field, so each trial replaces what is shown.
    const auto fits = [&](std::size_t count) {
        _participants->setHtmlText(participantsOf(*_task, count));
        return _participants->width() <= room;
    };
    if (!fits(all))
        fits(mostThatFit(all, fits));
}

} // namespace qb
