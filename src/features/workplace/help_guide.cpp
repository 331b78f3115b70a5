#include "features/workplace/help_guide.h"

#include "features/workplace/help/help_picture.h"
#include "features/workplace/workplace.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/selection.h"
#include "model/users/account_permition_rules.h"
#include "platform/input/mouse_event.h"
#include "ui/core/app_colors.h"

#include <cmath>
#include <optional>

namespace qb {
namespace {

using Tail = Callout::Tail;

constexpr double DIM_ALPHA = 0.5;
constexpr double ABOVE_MIDDLE = 10;
constexpr double BOTTOM_MARGIN = 50;
constexpr double OVERLAP_GAP = 10;

template <int X, int Y> Point at(Size, Size) {
    return {X, Y};
}

template <int MARGIN, int Y> Point atRight(Size sheet, Size picture) {
    return {sheet.width - picture.width - MARGIN, Y};
}

template <int MARGIN> Point atLeftMiddle(Size sheet, Size) {
    return {MARGIN, sheet.height / 2 - ABOVE_MIDDLE};
}

template <int MARGIN> Point atRightMiddle(Size sheet, Size picture) {
    return {sheet.width - picture.width - MARGIN, sheet.height / 2 - ABOVE_MIDDLE};
}

Point atBottom(Size sheet, Size picture) {
    return {(sheet.width - picture.width) / 2, sheet.height - BOTTOM_MARGIN - picture.height};
}

// Its body stands a little below the middle, clear of the step about adding files in a low window.
const Callout NAVIGATION{
    "file-tree", "Find your way", "Open this column to move between workspaces and projects.", Tail::LEFT, {0, 24}};
const Callout CONTACTS{"forum", "Contacts and chat", "Open this column to write to your team, or to call them.",
                       Tail::RIGHT};
const HelpPicture WEBSITE{
    "helpVisitToOutWebsite", atBottom, {{"web", "Learn more", "Visit our website for more. Click anywhere to begin."}}};

const HelpPicture WORKPLACE_PICTURES[] = {
    {"helpContactAndChatBlade", atRightMiddle<20>, {CONTACTS}, Audience::EVERYONE, true},
    {"helpDeleteCopyAndStarFiles",
     at<400, 70>,
     {{"star", "Tidy up", "Delete, copy and star files.", Tail::LEFT}},
     Audience::EDITORS},
    // Its right edge stands over the thumb view switch, which is as far from the window's right edge.
    {"helpListViewIconView",
     atRight<110, 110>,
     {{"view-grid", "List or icons", "Choose how your files are shown.", Tail::UP_CORNER, {0, 24}}}},
    {"helpNavigationBlade", atLeftMiddle<20>, {NAVIGATION}},
    {"helpTabToAddFiles",
     at<100, 260>,
     {{"plus-box", "Add files", "Upload pictures, documents, sound and video.", Tail::UP}},
     Audience::EDITORS},
    {"helpTabToFileView",
     at<410, 240>,
     {{"cursor-pointer", "Open a file", "Click a file to view it, draw on it and comment.", Tail::UP}}},
    WEBSITE,
};

// The view switches and the zoom buttons of both pages keep to the right edge, so the steps about them do too: the
// tail's tip stands just under them, whatever the width.
const HelpPicture CALENDAR_PICTURES[] = {
    {"calendar_overlay_main",
     at<-55, -70>,
     {{"calendar-plus", "Plan something", "Drag across free time to add an event.", Tail::NONE, {385, 220}}}},
    {"calendar_view_switch",
     atRight<20, 150>,
     {{"calendar-multiple", "Choose a view", "Show a day, a week, a month or the agenda.", Tail::UP_RIGHT}}},
    WEBSITE,
    {"activity_right_panel", atRightMiddle<10>, {CONTACTS}, Audience::EVERYONE, true},
    {"activity_left_panel", atLeftMiddle<10>, {NAVIGATION}},
    {"calendar_go_to_day", at<95, 309>, {{"calendar-today", "Go to a day", "Click its date.", Tail::NONE, {225, 105}}}},
};

const HelpPicture GANTT_PICTURES[] = {
    {"gantt_tools",
     atRight<20, 92>,
     {{"wrench", "Tools", "Add tasks and milestones, and zoom the timeline.", Tail::UP_RIGHT, {}, Audience::EDITORS},
      {"wrench", "Tools", "Zoom the timeline, or go back to the calendar.", Tail::UP_RIGHT, {}, Audience::OTHERS}}},
    {"gantt_overlay_main",
     at<-55, -70>,
     {{"format-list-bulleted", "Tasks", "The table lists projects and their tasks.", Tail::UP, {110, 340}},
      {"chart-gantt",
       "Timeline",
       "Drag a bar to move it, or its ends to change its length.",
       Tail::UP,
       {560, 280},
       Audience::EDITORS},
      {"chart-gantt",
       "Timeline",
       "Each bar spans its task from start to finish.",
       Tail::UP,
       {560, 280},
       Audience::OTHERS}}},
};

/// Whether the page of FILES at the place offers its tools to add and to delete, as the browsers decide.
bool editsFilesAt(const Selection& place) {
    if (place.project)
        return AccountPermitionRules::canAddTasks(place.project->role);
    if (place.company)
        return AccountPermitionRules::canAddProject(place.company->role);
    if (place.account)
        return AccountPermitionRules::canAddCompany(place.account->role);
    return false;
}

/// Whether the gantt at the place lets the user add and move its entries: it shows the workspace of a selected
/// project, and judges by the workspace's role, or the account's while no workspace is selected.
bool editsGanttAt(const Selection& place) {
    const Ref<Place> shown = place.company ? Ref<Place>(place.company) : Ref<Place>(place.account);
    return shown && AccountPermitionRules::canAddTasks(shown->role);
}

} // namespace

void GuideSheet::build() {
    Container::build();
    const bool editor = editsAt(Selection::current());
    const bool messenger = !Workplace::current() || Workplace::current()->showsMessenger();
    for (const HelpPicture& picture : pictures()) {
        if (!HelpPicture::reaches(picture.audience, editor) || (picture.aboutMessenger && !messenger))
            continue;
        _shown.push_back(&picture);
        addChild(picture.draw(editor));
    }
    setButtonMode(true);
    setMouseChildren(false);
    on(MouseEvent::CLICK, this, &GuideSheet::removeFromParent);
}

void GuideSheet::draw() {
    graphics().clear().beginFill(AppColors::BLACK, DIM_ALPHA).drawRect(0, 0, _width, _height);
    for (int index = 0; const HelpPicture* picture : _shown) {
        const Ref<DisplayObject> drawn = getChildAt(index++);
        const Point place = picture->place({_width, _height}, {drawn->width(), drawn->height()});
        drawn->setPosition(std::floor(place.x), std::floor(place.y));
    }
    clearOverlaps();
}

// On a page narrowed by the open columns, or in a low window, the places of the table run into each other. A picture
// that points at a tool stays. One that points at a column moves up or down it, to the nearest place where it covers
// nothing; one that points at nothing may also move to the sheet's left or right edge. Each keeps its place when there
// is no such place on the sheet. Those that point at nothing give way first, so that one beside a column keeps its
// place there wherever that is enough.
void GuideSheet::clearOverlaps() {
    for (const bool alongAColumn : {false, true})
        for (int index = 0; index < int(_shown.size()); ++index)
            if (!_shown[index]->pointsAtATool() && _shown[index]->pointsAtAColumn() == alongAColumn)
                moveClear(index, alongAColumn);
}

void GuideSheet::moveClear(int index, bool alongAColumn) {
    const Ref<DisplayObject> drawn = getChildAt(index);
    const Rect own = drawn->getBounds(this);
    if (!coversAnother(index, own))
        return;
    std::vector<double> lefts{own.x};
    if (!alongAColumn)
        lefts.insert(lefts.end(), {OVERLAP_GAP, _width - own.width - OVERLAP_GAP});
    std::vector<double> tops{own.y};
    for (int other = 0; other < numChildren(); ++other)
        if (other != index)
            tops.push_back(getChildAt(other)->getBounds(this).bottom() + OVERLAP_GAP);
    std::optional<Point> nearest;
    const auto distance = [&](Point place) { return std::hypot(place.x - own.x, place.y - own.y); };
    for (const double left : lefts)
        for (const double top : tops) {
            const Rect place{left, top, own.width, own.height};
            const bool onSheet = left >= 0 && top >= 0 && place.right() <= _width && place.bottom() <= _height;
            if (onSheet && !coversAnother(index, place) && (!nearest || distance({left, top}) < distance(*nearest)))
                nearest = Point{left, top};
        }
    if (nearest)
        drawn->setPosition(drawn->x() + nearest->x - own.x, drawn->y() + nearest->y - own.y);
}

bool GuideSheet::coversAnother(int index, const Rect& place) const {
    for (int other = 0; other < numChildren(); ++other)
        if (other != index && place.intersects(getChildAt(other)->getBounds(this)))
            return true;
    return false;
}

bool GuideSheet::editsAt(const Selection& place) const {
    return editsFilesAt(place);
}

std::span<const HelpPicture> HelpGuide::pictures() const {
    return WORKPLACE_PICTURES;
}

std::span<const HelpPicture> CalendarHelpGuide::pictures() const {
    return CALENDAR_PICTURES;
}

std::span<const HelpPicture> GanttHelpGuide::pictures() const {
    return GANTT_PICTURES;
}

bool GanttHelpGuide::editsAt(const Selection& place) const {
    return editsGanttAt(place);
}

} // namespace qb
