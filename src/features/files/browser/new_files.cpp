/*
 * Fills one tab with a place's thumbnails, a dated file list, a file's page or a placeholder, and
 * swaps between them inside one container. The location given at construction picks the starting
 * view; the switch button replaces it with the list and brings it back. A swap empties the
 * container first, then builds the new view, and the null references left behind tell layout and
 * late answers which parts exist. Clicks on thumbnails do not open places directly: they change
 * the navigator's selection, and the page listens for selection changes through the messenger.
 */
#include "features/files/browser/new_files.h"

#include "base/messenger.h"
#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/files/browser/date_complex_list_check_renderer.h"
#include "features/files/browser/file_list_renderer.h"
#include "features/files/browser/thumb_button.h"
#include "features/files/page/blog_cap.h"
#include "features/files/page/blog_content.h"
#include "features/files/page/blog_header.h"
#include "features/navigator/data_menu.h"
#include "features/navigator/module_type.h"
#include "features/navigator/modules_tabulator.h"
#include "features/workplace/menu_data_storage.h"
#include "features/workplace/module_manager.h"
#include "model/data_base.h"
#include "model/events/data_menu_event.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/time/date_utils.h"
#include "model/utils/data_utils.h"
#include "platform/display/icon_image.h"
#include "platform/input/mouse_event.h"
#include "platform/system/device/page_bridge.h"
#include "platform/tween/tween.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/button.h"
#include "ui/controls/combos/combo_box_of.h"
#include "ui/controls/inputs/date_selector.h"
#include "ui/controls/lists/complex_list.h"
#include "ui/controls/lists/scroller.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/separator.h"
#include "ui/core/text_field.h"
#include "ui/windows/alert.h"

#include <algorithm>

namespace qb {
namespace {

constexpr double BAR_HEIGHT = 50;
constexpr int EDGE = 5;
constexpr int GAP = 8;
constexpr double WRAP_MARGIN = 16;
constexpr double HEADER_RIGHT = 25;
constexpr double THUMB_FADE_SECONDS = 0.2;
constexpr double THUMB_FADE_STEP_SECONDS = 0.05;
constexpr unsigned PICTURE_WIDTH = 127;
constexpr unsigned PICTURE_HEIGHT = 98;
constexpr double DAY_MS = 86400000;
constexpr double CONTROL_HEIGHT = 30;
constexpr double PERIOD_WIDTH = 110;
constexpr double DATE_WIDTH = 100;
constexpr double BUTTON_WIDTH = 130;

// Folders get a different icon once they have something inside. Accepts a task, a company or a
// project: whatever is neither of the first two is taken for a project, so an account must not be
// passed.
const Icon& iconOf(const Ref<Place>& item) {
    if (item.is<Task>())
        return IconAssets::MEDIA_ICON;
    if (const Ref<Company> company = item.is<Company>() ? item.as<Company>() : nullptr)
        return company->projects.empty() ? IconAssets::FOLDER_ICON : IconAssets::FOLDER_MEDIA_ICON;
    const Ref<Project> project = item.as<Project>();
    return project->tasks.empty() ? IconAssets::FOLDER_ICON : IconAssets::FOLDER_MEDIA_ICON;
}

Ref<TextField> label(const std::string& text) {
    const auto label = make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    label->setText(text);
    return label;
}

/// A row of the list's controls, each centred in their height.
Ref<HBox> controlRow(double height, std::vector<Ref<DisplayObject>> elements) {
    const auto row = make<HBox>();
    row->setAlign(LayoutTypes::CENTER);
    row->setElements(std::move(elements));
    // The width comes from the elements, so they must be set before the row is measured.
    row->setSize(row->preferredSize().width, height);
    return row;
}

template <class T> std::vector<Ref<Place>> places(const std::vector<Ref<T>>& items) {
    return {items.begin(), items.end()};
}

} // namespace

NewFiles::NewFiles(ModuleLocation data) : _data(std::move(data)) {}

bool NewFiles::groupsByDay(FilePeriod period, Date from, Date to) {
    // Both ends count as moments in milliseconds: 1 to 31 March is 30 days and still groups by
    // day, 1 March to 1 April is 31 and does not. The fixed periods of three months and more give
    // false.
    if (period == FilePeriod::RANGE)
        return to.time() - from.time() <= 30 * DAY_MS;
    return period == FilePeriod::DAYS_7 || period == FilePeriod::DAYS_30;
}

// The first match wins, a file before any place. FILES is not among the results, because the list
// is reached only through the switch.
NewFiles::View NewFiles::chosenView() const {
    if (_data.isFile())
        return View::BLOG;
    if (_data.selectedCompany || _data.selectedProject || _data.notEmpty)
        return View::THUMB_GALLERY;
    return View::BLOG_CAP;
}

void NewFiles::build() {
    TabContent::build();
    // The switch is a sibling of the container and not its child, so emptying the container on a
    // swap leaves it in place, and being added later it lies on top.
    _view = add<Sprite>();
    _switch = add<ToggleIconButton>(IconAssets::DETAILS_SWITCH_ICON_EMBED, IconAssets::LIST_SWITCH_ICON_EMBED);
    _switch->setName("viewSwitch");
    _switch->on(MouseEvent::CLICK, this, &NewFiles::onSwitch);
    // These listeners live in the messenger and not in a child, so close() has to remove them.
    for (const auto change : {DataMenuEvent::CHANGE_SELECTED_COMPANY, DataMenuEvent::CHANGE_SELECTED_PROJECT,
                              DataMenuEvent::CHANGE_SELECTED_TASK})
        Messenger::addEventListener(change, this, &NewFiles::onNavigatorChange);
    showView(chosenView());
}

void NewFiles::onSwitch() {
    // The old view goes first, since showView adds to the container without clearing it. The list
    // starts out empty and gets its files from the reload at the end.
    tearDown();
    showView(_switch->toggled() ? View::FILES : chosenView());
    reload();
}

void NewFiles::showView(View view) {
    _activeModule = view;
    switch (view) {
    case View::THUMB_GALLERY:
        buildThumbs();
        break;
    case View::FILES:
        buildList();
        break;
    case View::BLOG:
        _header = _view->add<BlogHeader>(_data.task);
        _content = _view->add<BlogContent>(_data.task);
        break;
    case View::BLOG_CAP:
        _cap = _view->addChild(Ref<TabContent>(make<BlogCap>(_data)));
        break;
    }
    // While the tab is inactive the file page stays inactive too, and activate() catches up later.
    if (_active)
        activateFilePage();
    draw();
}

void NewFiles::tearDown() {
    for (const Ref<ThumbButton>& thumb : std::exchange(_thumbs, {}))
        thumb->remove();
    if (_header)
        std::exchange(_header, nullptr)->close();
    if (_content) {
        _content->deactivate();
        std::exchange(_content, nullptr)->close();
    }
    if (_cap) {
        _cap->deactivate();
        std::exchange(_cap, nullptr)->close();
    }
    // Other methods test these for null to learn whether their view is shown: without this, a late
    // answer would add rows to a discarded list.
    _list = nullptr;
    _period = nullptr;
    _download = nullptr;
    _thumbArea = nullptr;
    _scroller = nullptr;
    _view->removeChildren();
}

// Thumbnails

void NewFiles::buildThumbs() {
    // The project is tested before the company, since it lies deeper. Going up from a project
    // leads to its company; at the company level the parent stays empty, which onUp takes as
    // leaving the company.
    if (const Ref<Project> project = _data.selectedProject) {
        _entities = places(project->tasks);
        _parent = project->company.lock();
    } else if (const Ref<Company> company = _data.selectedCompany) {
        _entities = places(company->projects);
        _parent = nullptr;
    } else {
        _entities = places(DataBase::companies());
        _parent = nullptr;
    }
    // The bar is a row, each control centred in its height: the buttons inside an edge on both sides, then the
    // date choice.
    const auto buttons = make<HBox>();
    buttons->setPadding(EDGE, 0);
    buttons->setGap(EDGE);
    buttons->setAlign(LayoutTypes::CENTER);
    const bool hasUp = _data.selectedProject || _data.selectedCompany;
    for (const Icon* icon :
         {&IconAssets::FOLDER_UP_ICON_EMBED, &IconAssets::FOLDER_DOWNLOAD_ICON_EMBED, &IconAssets::TRASH_ICON_EMBED}) {
        if (icon == &IconAssets::FOLDER_UP_ICON_EMBED && !hasUp)
            continue;
        const auto button = buttons->add<IconButton>(*icon, *icon);
        if (icon == &IconAssets::FOLDER_UP_ICON_EMBED)
            button->on(MouseEvent::CLICK, this, &NewFiles::onUp);
    }
    const auto label = make<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    label->setText("Show file date:");
    const auto dates = make<ComboBoxOf<int, ComboBox>>();
    dates->addItem("All", 0);
    dates->setSelectedItem(0);
    dates->setSize(PERIOD_WIDTH, CONTROL_HEIGHT);
    const auto bar = _view->add<HBox>();
    bar->setGap(GAP);
    bar->setAlign(LayoutTypes::CENTER);
    bar->setElements({buttons, label, dates});
    bar->setSize(bar->preferredSize().width, BAR_HEIGHT);
    const auto line = _view->add<Separator>(false, true);
    line->setName("line");
    _thumbArea = _view->add<Sprite>();
    _scroller = make<Scroller>();
    for (std::size_t index = 0; index < _entities.size(); ++index)
        addThumb(_entities[index], int(index));
}

void NewFiles::addThumb(const Ref<Place>& item, int index) {
    const auto thumb =
        _thumbArea->add<ThumbButton>(item->preview, PICTURE_WIDTH, PICTURE_HEIGHT, make<IconImage>(iconOf(item)));
    thumb->setData(item);
    thumb->setLabel(item->name());
    thumb->on(ThumbButton::THUMB_CLICK_EVENT, this, [this, item] { onThumbClick(item); });
    thumb->setAlpha(0);
    // Thumbnails appear one after another: the tenth, with index 9, waits 0.45 seconds and is
    // fully visible after 0.65.
    Tween::to(thumb, THUMB_FADE_SECONDS).alpha(1).ease(Ease::LINEAR).delay(THUMB_FADE_STEP_SECONDS * index);
    _thumbs.push_back(thumb);
}

// Rows from the left, wrapping before the right margin; a row is as high as its tallest thumbnail.
void NewFiles::layOutThumbs() {
    // draw() calls this for the list too, which has no thumbnail area.
    if (!_thumbArea)
        return;
    double x = 0;
    double y = 0;
    double rowHeight = 0;
    for (const Ref<ThumbButton>& thumb : _thumbs) {
        // At a page width of 600 the limit is 584. Thumbnails 137 wide advance by 145, so the
        // fourth ends at 572 and the fifth, which would end at 717, wraps. The test for x above 0
        // keeps a thumbnail wider than the page from leaving an empty row before it.
        if (x > 0 && x + thumb->width() > _width - WRAP_MARGIN) {
            x = 0;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        thumb->setPosition(x, y);
        x += thumb->width() + GAP;
        rowHeight = std::max(rowHeight, thumb->height());
    }
    const double top = BAR_HEIGHT + GAP;
    _thumbArea->setX(GAP);
    _thumbArea->setClipRect(Rect{0, 0, _width, y + rowHeight});
    _scroller->setHeight(std::max(0.0, _height - top));
    _scroller->setX(_width - _scroller->width());
    _scroller->fit(*_view, _thumbArea, y + rowHeight, std::max(0.0, _height - top), top);
    if (const auto line = _view->getChildByName("line")) {
        line->setWidth(_width);
        line->setY(BAR_HEIGHT);
    }
}

void NewFiles::onThumbClick(const Ref<Place>& item) {
    if (const Ref<DataMenu> navigator = DataMenu::current())
        navigator->setSelectedPlace(item);
}

void NewFiles::onUp() {
    const Ref<DataMenu> navigator = DataMenu::current();
    if (!navigator)
        return;
    if (_parent)
        return onThumbClick(_parent);
    // Reached from the company level, where there is no parent to select, so the selection is
    // cleared instead.
    navigator->setSelectedCompany(nullptr);
}

// List

void NewFiles::buildList() {
    _period = make<ComboBoxOf<FilePeriod, ComboBox>>();
    // Paired with PERIODS by position, and the loop runs to the length of PERIODS: a new period
    // needs its label at the same index, or the loop reads past the end.
    const char* labels[] = {"7 days", "30 days", "3 months", "6 months", "1 year", "Range"};
    for (std::size_t i = 0; i < std::size(PERIODS); ++i)
        _period->addItem(labels[i], PERIODS[i]);
    _period->setSelectedItem(FilePeriod::DAYS_7);
    _period->setSize(PERIOD_WIDTH, CONTROL_HEIGHT);
    _from = make<DateSelector>();
    _from->setSize(DATE_WIDTH, CONTROL_HEIGHT);
    _to = make<DateSelector>();
    _to->setSize(DATE_WIDTH, CONTROL_HEIGHT);
    // Each label stands an edge before its control, and a range's start a gap after the control before it.
    _rangeControls =
        controlRow(CONTROL_HEIGHT, {label("From:"), EmptySpace::getWSpace(EDGE), _from, EmptySpace::getWSpace(GAP),
                                    label("To:"), EmptySpace::getWSpace(EDGE), _to});
    _rangeControls->setVisible(false);
    _view->addChild(
        controlRow(CONTROL_HEIGHT, {EmptySpace::getWSpace(EDGE), label("Show: "), EmptySpace::getWSpace(EDGE), _period,
                                    EmptySpace::getWSpace(GAP), _rangeControls}));
    const auto refresh = _view->add<Button>("Refresh");
    refresh->setName("refresh");
    refresh->setSize(BUTTON_WIDTH / 2 + EDGE * 4, CONTROL_HEIGHT);
    refresh->on(MouseEvent::CLICK, this, &NewFiles::reload);
    _from->on(Event::CHANGE, this, [this] { onDateChosen(_from, _to); });
    _to->on(Event::CHANGE, this, [this] { onDateChosen(_to, _from); });
    // Registered after the initial selection above, so setting that does not start a request.
    _period->on(Event::CHANGE, this, &NewFiles::onPeriodChanged);
    _list = _view->add<ComplexList>();
    _list->setAllowMultipleSelection(true);
    // Stays out of the container until reloadList finds a target whose role allows it.
    _download = make<Button>("Download selected");
    _download->setSize(BUTTON_WIDTH, CONTROL_HEIGHT);
    _download->on(MouseEvent::CLICK, this, &NewFiles::downloadSelected);
}

FilePeriod NewFiles::period() const {
    return _period ? _period->selectedItem().value_or(FilePeriod::DAYS_7) : FilePeriod::DAYS_7;
}

void NewFiles::onPeriodChanged() {
    _rangeControls->setVisible(period() == FilePeriod::RANGE);
    reload();
}

// The other date follows when the two would cross.
void NewFiles::onDateChosen(const Ref<DateSelector>& chosen, const Ref<DateSelector>& other) {
    // With From set to 10 May while To is 5 May, To becomes 10 May as well. Equal dates are left
    // alone.
    if (DateUtils::compareDates(_from->selectedDate(), _to->selectedDate()) > 0)
        other->setSelectedDate(chosen->selectedDate());
    reload();
}

void NewFiles::reloadList() {
    // A list built before the page becomes active stays empty; activate() calls this again.
    if (!_active || !_list)
        return;
    // Rows and button go before the target is looked up, so that without a target neither is left
    // over from the last one.
    _list->removeAll();
    _view->setChildPresent(_download, false);
    const Ref<Place> target = MenuDataStorage::getInstance().targetObject();
    if (!target)
        return;
    _view->setChildPresent(_download, target->role != UserRole::VIEWER);
    const PeriodDates dates = periodDates(period(), Date::now(), _from->selectedDate(), _to->selectedDate());
    amfService().addRequest(AMFServiceMethod::GET_FILES, {this, &NewFiles::onFilesAnswer}, {}, target->id,
                            std::string(wireWord(target->itemType)), dates.start,
                            dates.end ? Value(*dates.end) : Value());
    // The download button takes room from the list, so its coming or going needs a new layout.
    draw();
}

void NewFiles::onFilesAnswer(const AMFResult& answer) {
    // The answer can come after a switch to another view, when the list is gone. A refused answer
    // leaves the list untouched.
    if (!_list || !AMFServiceStatus::accepted(answer))
        return;
    std::vector<StoredFile> files;
    if (answer.data.isList())
        for (const Value& record : answer.data.items())
            files.push_back(StoredFile::from(record));
    const bool byDay = groupsByDay(period(), _from->selectedDate(), _to->selectedDate());
    // Cleared again although reloadList did so: two requests may be under way, and the second
    // answer would otherwise append to the rows of the first.
    _list->removeAll();
    for (const FileGroup& group : groupFiles(std::move(files), byDay, DayHeading::WEEKDAY_FIRST)) {
        const auto row = DateComplexListCheckRenderer::ofGroup(group);
        for (const auto& nested : row->items()) {
            const Id taskId = nested.as<FileListRenderer>()->file().taskId;
            nested->on(FileListRenderer::EVENT_GO_TO_TASK, this, [this, taskId] { onGoToTask(taskId); });
        }
        _list->addRow(row);
    }
}

std::vector<Ref<FileListRenderer>> NewFiles::fileRows() const {
    std::vector<Ref<FileListRenderer>> rows;
    if (!_list)
        return rows;
    for (const auto& group : _list->items())
        for (const auto& row : group.as<DateComplexListCheckRenderer>()->items())
            rows.push_back(row.as<FileListRenderer>());
    return rows;
}

void NewFiles::onGoToTask(Id taskId) {
    // The file's task may be absent from the loaded places, in which case nothing is selected and
    // the tab stays.
    const Ref<Task> task = DataUtils::findTask(DataBase::companies(), taskId);
    if (!task) {
        Alert::show("Task not found");
        return;
    }
    if (const Ref<ModulesTabulator> tabs = ModuleManager::tablulator())
        if (const auto index = tabs->getIndexByType(ModuleType::BLOG))
            tabs->setSelectedIndex(*index);
    if (const Ref<DataMenu> navigator = DataMenu::current()) {
        navigator->setSelectedProject(task->project.lock());
        navigator->setSelectedTask(task);
    }
}

void NewFiles::downloadSelected() {
    PageBridge* page = PageBridge::installed();
    if (!page)
        return;
    for (const Ref<FileListRenderer>& row : fileRows())
        if (row->selected())
            page->call("dl", {row->file().sourceUrl});
}

// Life

void NewFiles::reload() {
    // A file's page and the placeholder have nothing to refresh here. Thumbnails are rebuilt
    // whole, since items may have come or gone.
    if (_activeModule == View::FILES)
        return reloadList();
    if (_activeModule == View::THUMB_GALLERY) {
        tearDown();
        showView(View::THUMB_GALLERY);
    }
}

void NewFiles::onNavigatorChange() {
    if (_activeModule == View::FILES || _activeModule == View::THUMB_GALLERY)
        return reload();
    draw();
}

void NewFiles::activate() {
    TabContent::activate();
    // reloadList refuses to run while the page is inactive, so a list built before that gets its
    // files now.
    if (_activeModule == View::FILES)
        reloadList();
    activateFilePage();
}

void NewFiles::activateFilePage() {
    if (_content)
        _content->activate();
    if (_cap)
        _cap->activate();
}

void NewFiles::deactivate() {
    TabContent::deactivate();
    if (_content)
        _content->deactivate();
    if (_cap)
        _cap->deactivate();
}

void NewFiles::close() {
    deactivate();
    // The messenger is left before the views are torn down, so that a selection change cannot
    // reach a page without them.
    Messenger::removeEventListeners(this);
    tearDown();
    removeChildren();
}

void NewFiles::draw() {
    _switch->setPosition(_width - _switch->width() - EDGE, EDGE);
    // Header and body are created and closed together, so testing one covers both.
    if (_header) {
        _header->setWidth(std::max(0.0, _width - HEADER_RIGHT));
        _content->setPosition(0, _header->height());
        _content->setSize(_width, std::max(0.0, _height - _header->height()));
        return;
    }
    if (_cap) {
        _cap->setSize(_width, _height);
        return;
    }
    layOutThumbs();
    if (!_list)
        return;
    if (const auto refresh = _view->getChildByName("refresh"))
        refresh->setPosition(_switch->x() - BUTTON_WIDTH, EDGE);
    const double top = BAR_HEIGHT + GAP;
    // With the download button shown, a page 600 high gives the list 58 to 560 and puts the button
    // at 565; without it the list runs to the bottom.
    const double bottom = _view->contains(_download) ? CONTROL_HEIGHT + 2 * EDGE : 0;
    _list->setPosition(0, top);
    _list->setSize(_width, std::max(0.0, _height - top - bottom));
    _download->setPosition(EDGE, _height - CONTROL_HEIGHT - EDGE);
}

} // namespace qb
