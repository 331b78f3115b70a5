/*
 * Shows one folder at a time as rows between a header and a footer. A tap on a folder row lists
 * that folder in place of the old one; a tap on a file row gathers the ticked rows into `_chosen`.
 * The footer's select button is enabled only while `_chosen` has entries, and a click on it closes
 * the window and announces them. `build` has to create the list and the button before
 * `setCurrentDir` or `collectChosen` can use them.
 */
#include "features/transfers/pickers/file_browser_window.h"

#include "features/transfers/pickers/form_parts.h"
#include "model/events/event_type.h"
#include "platform/display/stage.h"
#include "platform/input/stage_input.h"
#include "ui/controls/button.h"
#include "ui/controls/checkbox.h"
#include "ui/core/empty_space.h"
#include "ui/core/h_box.h"
#include "ui/core/separator.h"
#include "ui/core/text_container.h"
#include "ui/core/v_box.h"
#include "ui/windows/window_manager.h"

namespace qb {

namespace {
constexpr Size WINDOW_SIZE{600, 430};
constexpr int MARGIN = 10;
constexpr int GAP = 5;
constexpr double HEADER_HEIGHT = 45;
} // namespace

// The folder is only kept here; `build` lists it once there is a list to fill.
FileBrowserWindow::FileBrowserWindow(LocalFile folder) : Window(make<VBox>()), _startFolder(std::move(folder)) {}

void FileBrowserWindow::build() {
    _list = make<ListOf<FileBrowserWindowRenderer>>();
    _list->setHAlign(LayoutTypes::JUSTIFY);
    _list->setVAlign(LayoutTypes::JUSTIFY);
    // Comes from a file row whose box has changed. The file sent along is not needed, as the
    // choice is read from the rows again.
    _list->on(EventType::FOLDER_SELECTED, this, &FileBrowserWindow::collectChosen);
    _list->on(EventType::GET_FOLDER, this, &FileBrowserWindow::setCurrentDir);
    _list->on(EventType::GET_PARENT_FOLDER, this, &FileBrowserWindow::setCurrentDir);

    const auto column = content().as<VBox>();
    column->setPadding(MARGIN);
    column->setGap(GAP);
    // The padding is taken off on both sides, so that column and padding together make up
    // `WINDOW_SIZE`.
    column->setSize(WINDOW_SIZE.width - 2 * PADDING, WINDOW_SIZE.height - 2 * PADDING);
    column->setElements(
        {createHeader(), make<Separator>(false, true), _list, make<Separator>(false, true), createFooter()});
    Window::build();
    setCurrentDir(_startFolder);
}

Ref<DisplayObject> FileBrowserWindow::createHeader() {
    const auto label = makeNameText("Select all");
    label->setTextAlign(TextAlign::RIGHT);
    const auto box = make<Checkbox>();
    box->on(Event::SELECT, this, [this](Event& event) { selectAll(event.target<Checkbox>()->selected()); });
    const auto header = makeFormRow(HEADER_HEIGHT, {label, box});
    header->setPadding(MARGIN, 0);
    return header;
}

Ref<DisplayObject> FileBrowserWindow::createFooter() {
    _select = makeFormButton("Select");
    // Nothing is ticked at first; `collectChosen` enables the button later.
    _select->setEnabled(false);
    _select->on(MouseEvent::CLICK, this, [this] {
        WindowManager::removeWindow(this);
        dispatchEvent(SELECT_FILES, _chosen);
    });
    const auto cancel = makeFormButton("Cancel");
    cancel->on(MouseEvent::CLICK, this, [this] { WindowManager::removeWindow(this); });
    return makeFormRow(BUTTON_ROW_HEIGHT, {make<EmptySpace>(), _select, cancel});
}

void FileBrowserWindow::setCurrentDir(const LocalFile& folder) {
    // The new listing lies under the pointer: the rest of a double click that opened it ticks or opens nothing there.
    Stage::instance().input().absorbDoubleClick();
    _list->removeAll();
    // The parent gets the first row, marked by `true` so that it shows as \"..\". At the top of
    // the file system there is no parent, and so no such row.
    if (folder.parent())
        _list->addItem(folder.parent(), true);
    for (const LocalFile& entry : folder.list())
        if (!entry.isHidden())
            _list->addItem(entry, false);
}

void FileBrowserWindow::selectAll(bool selected) {
    // Folder rows have no box and ignore this, so only files are ticked. Setting a box this way
    // sends no row event, which is why the choice is collected by hand afterwards.
    for (const auto& row : _list->items())
        row->setSelected(selected);
    collectChosen();
}

void FileBrowserWindow::collectChosen() {
    // Replaces the former choice rather than adding to it.
    _chosen = mapped(_list->selectedItems(), [](const auto& row) { return row->file(); });
    _select->setEnabled(!_chosen.empty());
}

} // namespace qb
