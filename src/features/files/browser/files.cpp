/*
 * Lists accounts, an account's workspaces, or the stored files of a workspace or project, and
 * deletes, copies or moves what is marked. reload() empties the list, then either makes rows from
 * the model at once or asks the service, whose answer passes through showFiles() into _groups and
 * on into rows made as they come into view. _groups holds the whole file list, rows() and
 * fileRows() just the part made so far. changeMode() hands _mode to buttons, panels and existing
 * rows; later rows take it in makeGroupRow(). Files picked for copying wait in the shared
 * CopyManager.
 */
#include "features/files/browser/files.h"

#include "base/messenger.h"
#include "base/rich_text.h"
#include "base/timer.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/files/browser/action_panel.h"
#include "features/files/browser/copy_move_action_panel.h"
#include "features/files/browser/date_complex_list_check_renderer.h"
#include "features/files/browser/deletion_chain.h"
#include "features/files/browser/file_list_renderer.h"
#include "features/files/browser/label_complex_list_renderer.h"
#include "features/files/browser/mode_texts.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/module_type.h"
#include "features/navigator/modules_tabulator.h"
#include "features/transfers/copy_manager.h"
#include "features/transfers/files_load_manager.h"
#include "features/workplace/module_manager.h"
#include "model/data_base.h"
#include "model/events/event_type.h"
#include "model/events/place_event.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/time/date_utils.h"
#include "model/users/account_permition_rules.h"
#include "model/utils/data_utils.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/combos/combo_box_of.h"
#include "ui/controls/lists/complex_list.h"
#include "ui/controls/pickers/range_selector.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/h_box.h"
#include "ui/core/path_label.h"
#include "ui/core/separator.h"
#include "ui/core/text_field.h"
#include "ui/windows/alert.h"
#include "ui/windows/dialog.h"

#include <algorithm>
#include <array>

namespace qb {
namespace {

constexpr double TOOL_GAP = 5;
// The view buttons stand side by side.
constexpr double SWITCH_GAP = 0;
constexpr double PERIOD_WIDTH = 110;
constexpr double PERIOD_HEIGHT = 30;
// Room for the start date: "End:" stands this far right of where that date begins, whatever the
// date's own width.
constexpr double RANGE_FIELD_WIDTH = 80;
constexpr double DOWNLOAD_CHECK_MS = 100;
// How many more checks refresh the rows once no download is active any more.
constexpr int SETTLING_CHECKS = 3;
// One for each value of FilePeriod, so the open box has room for all of them.
constexpr int VISIBLE_PERIODS = 7;

std::string rangeText(const Date& date) {
    return DateUtils::toDateString(date, false);
}

Ref<TextField> addLabel(Sprite& parent, const std::string& text) {
    const auto label = parent.add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    label->setText(text);
    return label;
}

} // namespace

Files::Files(const ModuleLocation& location) : FileBrowserPage(location) {}

void Files::build() {
    TabContent::build();
    buildFrame();
    _levelWord->setText(_place.levelWord());
    // At the top level there is no place, and the path gets no text.
    if (const Ref<Place>& shown = _place.place)
        _path->setText(CalendarDataManager::getTitleFromParentTypeAndId(shown->itemType, shown->id));
    _list = add<ComplexList>();
    _list->setAllowMultipleSelection(true);
    // After the marks that Shift gives the rows above the clicked one.
    _list->on(Event::CHANGE, this, &Files::onMarksChanged);
    _actionPanel->on(ActionPanel::DO_ACTION, this, &Files::onDoAction);
    _actionPanel->on(ActionPanel::CANCEL_ACTION, this, [this] { changeMode(GalleryMode::NORMAL); });
    _copyPanel->on(CopyMoveActionPanel::DO_PASTE, this, [this] { sendPicked(false); });
    _copyPanel->on(CopyMoveActionPanel::DO_MOVE, this, [this] { sendPicked(true); });
    buildToolbar();
    // Files picked earlier still wait for a target, so a page built now opens ready to receive
    // them.
    if (CopyManager::getInstance()->hasCopyedItems())
        changeMode(GalleryMode::COPY_MOVE_NAVIGATE_MODE);

    Messenger::addEventListener(PlaceEvent::ADD_TASK, this, &Files::fileAdded);
    Messenger::addEventListener(PlaceEvent::REMOVE_TASK, this, &Files::fileRemoved);
    // Held until close(), so the check also runs while the page is hidden; it then finds no rows
    // to refresh.
    _downloadCheck = Timer::every(DOWNLOAD_CHECK_MS, {this, &Files::onDownloadCheck});
}

void Files::buildToolbar() {
    if (_place.level != Level::TOP)
        addUpButton();
    // Without the right to manage, both buttons stay null, which is why changeMode() tests them
    // before use.
    const bool manages = mayManage();
    if (manages) {
        _btnTrash = addTool(IconAssets::TRASH_ICON, IconAssets::TRASH_ICON_ACTIVE, "Trash");
        _btnTrash->on(MouseEvent::CLICK, this,
                      [this] { changeMode(_btnTrash->toggled() ? GalleryMode::DELETE_MODE : GalleryMode::NORMAL); });
    }
    if (manages && _place.level != Level::TOP) {
        // At an account the button is made but hidden: workspaces cannot be copied, as
        // copyMarked() takes nothing but tasks.
        _btnCopyMove = addTool(IconAssets::FOLDER_COPYMOVE_ICON, IconAssets::FOLDER_COPYMOVE_DOWN_ICON, "Copy");
        _btnCopyMove->setVisible(_place.level != Level::ACCOUNT);
        _btnCopyMove->on(MouseEvent::CLICK, this, [this] {
            changeMode(_btnCopyMove->toggled() ? GalleryMode::COPY_MOVE_MODE : GalleryMode::NORMAL);
        });
    }
    addViewSwitches(true, SWITCH_GAP);
    if (_place.level == Level::COMPANY || _place.level == Level::PROJECT)
        buildDateSelector();
}

// A row before the view buttons, each part centred on the period's height: "Show:", the period, and the range while
// it is chosen, whose room the row keeps while it is not, so that the period stays where it is. The range is one
// line of text, its words placed along it.
void Files::buildDateSelector() {
    _dateSelector = make<HBox>();
    _dateSelector->setGap(TOOL_GAP);
    _dateSelector->setAlign(LayoutTypes::CENTER);
    _dateSelector->setKeepsHiddenRoom(true);
    const auto show = addLabel(*_dateSelector, "Show:  ");
    _period = _dateSelector->add<ComboBoxOf<FilePeriod, ComboBox>>();
    _period->setVisibleItems(VISIBLE_PERIODS);
    // The index becomes the enum value, so the labels must keep the order of FilePeriod: index 0
    // is ALL, index 2 is DAYS_30, index 6 is RANGE.
    for (std::size_t i = 0; i < filePeriodLabels().size(); ++i)
        _period->addItem(filePeriodLabels()[i], FilePeriod(i));
    _period->setSelectedItem(FilePeriod::ALL);
    _period->setFixedSize(PERIOD_WIDTH, PERIOD_HEIGHT);

    _rangeFields = _dateSelector->add<Sprite>();
    const auto start = addLabel(*_rangeFields, "Start:");
    _rangeStart = addLabel(*_rangeFields, "");
    // With a "Start:" 30 wide, the start date stands at 35 and "End:" at 115; the end date follows
    // "End:" after another gap of 5.
    _rangeStart->setX(start->width() + TOOL_GAP);
    const auto end = addLabel(*_rangeFields, "End:");
    end->setX(_rangeStart->x() + RANGE_FIELD_WIDTH);
    _rangeEnd = addLabel(*_rangeFields, "");
    _rangeEnd->setX(end->x() + end->width() + TOOL_GAP);
    // The words take no clicks of their own, so the whole strip answers as one button.
    _rangeFields->setMouseChildren(false);
    _rangeFields->setButtonMode(true);
    _rangeFields->on(MouseEvent::CLICK, this, &Files::onRangeFieldsClick);
    _rangeFields->setVisible(false);
    _rightTools->addChildAt(_dateSelector, 1);
    _rangeSelector = make<RangeSelector>();
    _rangeSelector->on(Event::SELECT, this, &Files::onRangeSelected);
    // Needs both date labels and the selector, so it comes after all three are made.
    showRange();
    _period->on(Event::CHANGE, this, &Files::onPeriodChanged);
    // The headings and rows follow at the next reload.
    Messenger::addEventListener(EventType::TIME_FORMAT_CHANGED, this, &Files::showRange);
}

// Life

void Files::activate() {
    TabContent::activate();
    reload();
}

// Leaves nothing to restore: activate() asks for the list afresh.
void Files::deactivate() {
    TabContent::deactivate();
    _viewToKeep.reset();
    emptyList();
}

void Files::close() {
    deactivate();
    Messenger::removeEventListeners(this);
    _downloadCheck = nullptr;
    _actionPanel->off(this);
    _copyPanel->off(this);
    // There is a selector just at a workspace or project, where buildDateSelector() ran.
    if (_rangeSelector)
        _rangeSelector->hide();
    removeChildren();
}

// The view is read before the list is emptied, since the rows it is measured from go with the
// list. At the top and at an account the model has all the rows, so nothing is asked and no view
// is kept; this also keeps the code below from using the range selector, which those levels lack.
void Files::reload() {
    if (!_active)
        return;
    // A reload that comes while another one waits finds the list empty: the view to keep is the one before both.
    const View shown = _viewToKeep ? *_viewToKeep : view();
    emptyList();
    if (_place.level == Level::TOP || _place.level == Level::ACCOUNT)
        return fillPlaces();
    // The page's own place: the navigator may meanwhile hold a file that has no page yet.
    const Ref<Place>& target = _place.place;
    if (!target)
        return;
    _viewToKeep = shown;
    const RangeSelector::Range range = _rangeSelector->range();
    const PeriodDates dates = periodDates(period(), Date::now(), range.from, range.to);
    // When the period is a single day there is no end date, and an empty value takes its place
    // among the arguments.
    amfService().addRequest(AMFServiceMethod::GET_FILES, {this, &Files::onFilesAnswer}, {}, target->id,
                            std::string(wireWord(target->itemType)), dates.start,
                            dates.end ? Value(*dates.end) : Value());
}

void Files::fillPlaces() {
    if (_place.level == Level::TOP) {
        for (const Ref<Account>& account : DataBase::accounts())
            addPlaceRow(account);
    } else {
        for (const Ref<Company>& company : _location.selectedAccount->companies)
            if (company->isFile)
                addPlaceRow(company);
    }
    // Fresh rows do not know the page's mode yet; a reload in delete mode would otherwise show
    // them as in normal mode.
    applyModeToRows();
}

void Files::addPlaceRow(const Ref<Place>& item) {
    const auto row = make<LabelComplexListRenderer>(CheckItem{item->name(), Value(item)});
    row->on(LabelComplexListRenderer::EVENT_GO_TO_ITEM, this, [this, item] { onGoToPlace(item); });
    _list->addRow(row);
}

void Files::onFilesAnswer(const AMFResult& answer) {
    if (!AMFServiceStatus::accepted(answer))
        return;
    showFiles(answer.data);
}

// Rows go first: the functions that make pending rows index into _groups, so the groups must last
// as long as the list may call them.
void Files::emptyList() {
    _list->removeAll();
    _groups.clear();
}

// A long period gives thousands of groups: the list makes a group's row only when it comes into view. A new list for
// another user's change keeps the view on the files that it showed.
void Files::showFiles(const Value& records) {
    // Takes the view kept by reload() and clears it in one step, so that the next reload measures
    // again. Called without a reload before it, this keeps the view that is on screen now, which
    // must be read before the list is emptied.
    const View shown = _viewToKeep ? *std::exchange(_viewToKeep, std::nullopt) : view();
    emptyList();
    std::vector<StoredFile> files;
    // An answer that is not a list shows as no files at all.
    if (records.isList())
        for (const Value& record : records.items())
            files.push_back(StoredFile::from(record));
    const RangeSelector::Range range = _rangeSelector->range();
    _groups = groupFiles(std::move(files), groupsByDay(period(), range.from, range.to));
    // The height comes from the number of files alone, so the list can reserve a group's room and
    // scroll past it without making its row. Both functions look the group up by index when
    // called, so _groups must stay unchanged until the next emptyList().
    _list->addPendingRows(
        int(_groups.size()),
        [this](int index) { return DateComplexListCheckRenderer::groupHeight(int(_groups[index].files.size())); },
        [this](int index) { return makeGroupRow(_groups[index]); });
    keepInView(shown);
}

// Scrolling moves the content up, so its y of -300 means a top of 300. With a list 400 high, rows
// that start from 300 up to but not including 700 are noted; one at 340 gets the offset 40. At the
// top no files are noted, which tells keepInView() to leave the list there.
Files::View Files::view() const {
    View shown{.top = -_list->cont()->y()};
    if (shown.top <= 0)
        return shown;
    for (const Ref<FileListRenderer>& row : fileRows()) {
        // File rows sit inside their group's row, so their own y says nothing about the list;
        // going through global coordinates gives the place within the whole content.
        const double y = _list->cont()->globalToLocal(row->localToGlobal({0, 0})).y;
        if (y >= shown.top && y < shown.top + _list->height())
            shown.files.push_back({row->file().taskId, y - shown.top});
    }
    return shown;
}

// The first of the files that is still listed stands where it stood; with none of them left the view stays where it
// was. At the top the view stays there, where a new file shows.
void Files::keepInView(const View& shown) {
    for (const ShownFile& file : shown.files) {
        // Searches the groups and not the rows, because the file's row may not be made yet. The
        // group's index is also its item's index in the list, as showFiles() adds one pending row
        // per group in the same order.
        const auto group = std::ranges::find_if(_groups, [&](const FileGroup& candidate) {
            return std::ranges::any_of(candidate.files,
                                       [&](const StoredFile& stored) { return stored.taskId == file.taskId; });
        });
        if (group == _groups.end())
            continue;
        // There the group's row is made, and its file rows with it.
        scrollListTo(_list->items().at(group - _groups.begin())->y());
        // Now that the row exists, its exact place can be measured: a file that stood 40 below the
        // top and now lies at 900 scrolls the list to 860.
        for (const Ref<FileListRenderer>& row : fileRows())
            if (row->file().taskId == file.taskId)
                return scrollListTo(_list->cont()->globalToLocal(row->localToGlobal({0, 0})).y - file.offset);
    }
    if (shown.top > 0)
        scrollListTo(shown.top);
}

// Takes a distance from the content's top and keeps it within the list. With content 1000 high in
// a list of 400 the limit is 600, so 860 becomes 600 and the content's y is -600. Content shorter
// than the list would give a negative limit; the inner max makes it 0, as clamp needs a lower
// bound that is not above the upper one.
void Files::scrollListTo(double top) {
    _list->scrollToY(-std::clamp(top, 0.0, std::max(0.0, _list->listHeight() - _list->height())));
}

// No file of a group that is not made yet is marked, so a new row needs only the page's mode.
Ref<DateComplexListCheckRenderer> Files::makeGroupRow(const FileGroup& group) {
    const auto row = DateComplexListCheckRenderer::ofGroup(group);
    row->setCurrentMode(_mode);
    for (const auto& file : row->items()) {
        const Ref<FileListRenderer> fileRow = file.as<FileListRenderer>();
        fileRow->setCurrentMode(_mode);
        // The listener belongs to the row itself, so it captures a plain pointer; a Ref there
        // would make the row hold itself alive.
        fileRow->on(FileListRenderer::EVENT_GO_TO_TASK, this,
                    [this, shown = fileRow.get()] { goToTaskHandler(Ref<FileListRenderer>(shown)); });
        // While downloads run or settle, a row that has just come into view shows its progress
        // without waiting for the next check.
        if (_downloadChecks > 0)
            fileRow->updateDownloadProgress();
    }
    return row;
}

// Items whose row is not made yet fail the type test and are left out. Place rows pass it, so the
// result covers all levels.
std::vector<Ref<DateComplexListCheckRenderer>> Files::rows() const {
    std::vector<Ref<DateComplexListCheckRenderer>> shown;
    for (const auto& row : _list->items())
        if (row.is<DateComplexListCheckRenderer>())
            shown.push_back(row.as<DateComplexListCheckRenderer>());
    return shown;
}

std::vector<Ref<FileListRenderer>> Files::fileRows() const {
    std::vector<Ref<FileListRenderer>> shown;
    for (const auto& group : rows())
        for (const auto& row : group->items())
            shown.push_back(row.as<FileListRenderer>());
    return shown;
}

// False for a null file, for one whose project is gone, and at the top and account levels. A
// workspace page accepts a file from any of its projects, a project page just those of its own.
bool Files::lies(const Ref<Task>& file) const {
    const Ref<Project> project = file ? file->project.lock() : nullptr;
    if (!project)
        return false;
    if (_place.level == Level::PROJECT)
        return project == _location.selectedProject;
    return _place.level == Level::COMPANY && project->company.lock() == _location.selectedCompany;
}

// The list comes from the service, which knows nothing of a file that still waits for its creation.
void Files::fileAdded(const Ref<Task>& file) {
    if (file->id && lies(file))
        reload();
}

void Files::fileRemoved(const Ref<Task>& file) {
    if (!file->id)
        return;
    // Looks by id through all groups, made into rows or not, so a listed file is noticed even when
    // its project link no longer leads here. The test of lies() is needed as well: while a reload
    // waits for its answer, _groups is empty.
    const bool shown = std::ranges::any_of(_groups, [&](const FileGroup& group) {
        return std::ranges::any_of(group.files, [&](const StoredFile& stored) { return stored.taskId == file->id; });
    });
    if (shown || lies(file))
        reload();
}

// Layout

void Files::draw() {
    layOutFrame(*_list);
    layOutToolbar();
}

void Files::layOutToolbar() {
    showPanels(showsPanel(), _mode == GalleryMode::COPY_MOVE_NAVIGATE_MODE);
}

// Modes

bool Files::showsPanel() const {
    return _mode == GalleryMode::DELETE_MODE || _mode == GalleryMode::COPY_MOVE_MODE;
}

// Asking for the current mode does nothing, while changeMode() goes through all its steps even
// when the mode is the same.
void Files::setMode(GalleryMode mode) {
    if (mode != _mode)
        changeMode(mode);
}

// _mode is set first because showsPanel(), applyModeToRows() and draw() read it. Each button is
// released unless the new mode is its own, so trash and copy are not both pressed.
void Files::changeMode(GalleryMode mode) {
    _mode = mode;
    if (_btnTrash && mode != GalleryMode::DELETE_MODE)
        _btnTrash->setToggled(false);
    if (_btnCopyMove && mode != GalleryMode::COPY_MOVE_MODE)
        _btnCopyMove->setToggled(false);
    // Starting a deletion gives up a pending copy, which a page built later would otherwise still
    // offer to paste.
    if (mode == GalleryMode::DELETE_MODE)
        CopyManager::getInstance()->clearItems();
    if (showsPanel())
        applyModeTexts(*_actionPanel, mode, BrowserKind::LIST);
    // Files can be pasted into a project and nowhere else.
    _copyPanel->enableButton(_place.level == Level::PROJECT);
    applyModeToRows();
    draw();
}

void Files::applyModeToRows() {
    for (const auto& row : rows()) {
        const Ref<LabelComplexListRenderer> label =
            row.is<LabelComplexListRenderer>() ? row.as<LabelComplexListRenderer>() : nullptr;
        const Ref<Place> place = label ? label->place() : nullptr;
        // The row of an account that the user owns stays in normal mode whatever the page's mode
        // is, so delete mode does not extend to it.
        const bool owned = place && place->itemType == DataType::ACCOUNT && place->role == UserRole::OWNER;
        row->setCurrentMode(owned ? GalleryMode::NORMAL : _mode);
    }
    for (const auto& row : fileRows())
        row->setCurrentMode(_mode);
}

void Files::onMarksChanged() {
    _actionPanel->setFileCount(recount());
}

// Files count at the workspace and the project; a heading without a marked file is unmarked.
int Files::recount() {
    // Here the rows are themselves the items, with no file rows to count.
    if (_place.level == Level::TOP || _place.level == Level::ACCOUNT)
        return int(std::ranges::count_if(rows(), [](const auto& row) { return row->selected(); }));
    int count = 0;
    for (const auto& group : rows()) {
        // A group with two of its three files marked adds 2 and keeps its heading's mark; with
        // none marked it adds 0 and loses it.
        int marked = 0;
        for (const auto& row : group->items())
            marked += row->selected() ? 1 : 0;
        if (marked == 0 && group->selected())
            group->setSelected(false);
        count += marked;
    }
    // A group not made yet has no marked file, though a Shift-click marks it as it does the groups above.
    for (const auto& row : _list->items())
        if (row->selected() && !row.is<DateComplexListCheckRenderer>())
            row->setSelected(false);
    return count;
}

// Navigation

void Files::goToTaskHandler(const Ref<FileListRenderer>& row) {
    // The row comes from the service's list and the task from the model, so a listed file may have
    // no task here.
    const Ref<Task> task = DataUtils::findTask(DataBase::companies(), row->file().taskId);
    if (!task) {
        Alert::show("Task not found");
        return;
    }
    // Without a BLOG tab the current tab stays, and the navigator still gets the selection.
    if (const Ref<ModulesTabulator> tabs = ModuleManager::tablulator())
        if (const auto index = tabs->getIndexByType(ModuleType::BLOG))
            tabs->setSelectedIndex(*index);
    const Ref<DataMenu> navigator = DataMenu::current();
    if (!navigator)
        return;
    navigator->setSelectedProject(task->project.lock());
    navigator->setSelectedTask(task);
}

void Files::onGoToPlace(const Ref<Place>& item) {
    if (const Ref<DataMenu> navigator = DataMenu::current())
        navigator->setSelectedPlace(item);
}

// Pages without a period box, and a box with nothing selected, count as ALL.
FilePeriod Files::period() const {
    return _period ? _period->selectedItem().value_or(FilePeriod::ALL) : FilePeriod::ALL;
}

void Files::setPeriod(FilePeriod period) {
    if (!_period)
        return;
    _period->setSelectedItem(period);
    // Runs the handler directly instead of counting on the box to report a selection made in code.
    onPeriodChanged();
}

// Another period is another list, which starts at its top.
void Files::onPeriodChanged() {
    _rangeFields->setVisible(period() == FilePeriod::RANGE);
    // Must come before reload(), which would otherwise keep the old view and scroll the new list
    // back to it.
    startAtTop();
    reload();
}

void Files::onRangeFieldsClick() {
    // A selector that is already open is refreshed, not shown a second time.
    if (_rangeSelector->showed())
        return _rangeSelector->update();
    _rangeSelector->showCentred();
}

void Files::onRangeSelected() {
    _rangeSelector->hide();
    showRange();
    startAtTop();
    reload();
}

// Both steps are needed: a view kept by a waiting reload would win over the scroll position, and
// without the scroll reload() would measure the old one.
void Files::startAtTop() {
    _viewToKeep.reset();
    _list->scrollToY(0);
}

void Files::showRange() {
    _rangeStart->setText(rangeText(_rangeSelector->range().from));
    _rangeEnd->setText(rangeText(_rangeSelector->range().to));
    // Its words are placed by hand, so the row around hears of their new widths from here.
    _rangeFields->invalidateMeasure();
}

// Actions

std::vector<Ref<Place>> Files::markedItems() const {
    std::vector<Ref<Place>> items;
    if (_place.level == Level::TOP || _place.level == Level::ACCOUNT) {
        for (const auto& row : rows())
            if (row->selected() && row.is<LabelComplexListRenderer>())
                if (const Ref<Place> item = row.as<LabelComplexListRenderer>()->place())
                    items.push_back(item);
        return items;
    }
    // Files that the model does not hold are left out, so the number asked about in onDoAction()
    // can be lower than the number of marked rows.
    for (const auto& row : fileRows())
        if (row->selected())
            if (const Ref<Task> task = DataUtils::findTask(DataBase::companies(), row->file().taskId))
                items.push_back(task);
    return items;
}

void Files::onDoAction() {
    const std::vector<Ref<Place>> items = markedItems();
    if (items.empty())
        return;
    const std::string count = std::to_string(items.size());
    // The question carries its own copy of the items, so marks changed before the answer do not
    // alter what is deleted or copied.
    if (_mode == GalleryMode::DELETE_MODE)
        Dialog::show(escaped("Do you want remove " + count + " items?"),
                     {this, [this, items] { deleteMarked(items); }});
    else if (_mode == GalleryMode::COPY_MOVE_MODE)
        Dialog::show(escaped("Do you want copy " + count + " items?"), {this, [this, items] { copyMarked(items); }});
}

void Files::deleteMarked(const std::vector<Ref<Place>>& items) {
    // Normal mode comes before the reload, so that the new rows are made without marks to set. The
    // chain gets this function for both of its callbacks, and either one brings the page back.
    const Callback<> backToNormal{this, [this] {
                                      changeMode(GalleryMode::NORMAL);
                                      reload();
                                  }};
    make<DeletionChain>(items, DeletionChain::Files::TOGETHER, backToNormal, backToNormal)->start();
}

void Files::copyMarked(const std::vector<Ref<Place>>& items) {
    Tasks files;
    for (const Ref<Place>& item : items)
        if (item.is<Task>())
            files.push_back(item.as<Task>());
    CopyManager::getInstance()->addTasks(files);
    // The page stays in this mode while the user goes to the target project; pages built meanwhile
    // enter it through build().
    changeMode(GalleryMode::COPY_MOVE_NAVIGATE_MODE);
}

void Files::sendPicked(bool move) {
    if (const Ref<Project> project = pasteTarget()) {
        const Ref<CopyManager> copies = CopyManager::getInstance();
        // Listens before sending, so that a completion reported during sendTo() is not missed. The
        // listener takes itself off when called, or each later copy would reload the page once
        // more for every earlier one.
        copies->on(CopyManager::ACTION_COMPLETE, this, [this, copies] {
            copies->off(CopyManager::ACTION_COMPLETE, this);
            reload();
        });
        sendTo(*project, move);
    }
    changeMode(GalleryMode::NORMAL);
}

void Files::onDownloadCheck() {
    // An active download sets 4 and this same check takes it to 3. Once downloads end, three more
    // checks refresh the rows, 3 to 2 to 1 to 0, about 300 ms in all, and then the rows are left
    // alone.
    if (FilesLoadManager::isHasActiveDownload())
        _downloadChecks = SETTLING_CHECKS + 1;
    if (_downloadChecks <= 0)
        return;
    --_downloadChecks;
    for (const auto& row : fileRows())
        row->updateDownloadProgress();
}

} // namespace qb
