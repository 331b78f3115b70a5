/*
 * Runs one level of the navigator: a list of place rows under a title that opens and closes it,
 * with the selected place's name below the title while closed. `makeRow` starts watching a place
 * and `forget` ends that, so the two must stay paired whenever rows come and go. Taps on the title
 * arrive in `onTitleTapped`; what the level can't settle itself, such as a pick or a press on the
 * add button, leaves as an event.
 */
#include "features/navigator/levels/dm_tab.h"

#include "base/lists.h"
#include "features/navigator/levels/dm_renderer.h"
#include "features/navigator/levels/level_summary.h"
#include "features/navigator/levels/title_gesture.h"
#include "features/workplace/dm_selected_item_view.h"
#include "model/places/place.h"
#include "ui/controls/accordion/tab_list.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

// The cast is unchecked, so the list may hold nothing but `DMRenderer` rows, as `makeRow` makes
// them. The reference points into the row and lasts only as long as it does.
const Ref<Place>& placeOf(const List::Row& row) {
    return static_cast<const DMRenderer&>(*row).place();
}

} // namespace

void DMTab::build() {
    Tab::build();
    // `_title` is used from here on, so `initButton` must have run by now.
    _summary = make<LevelSummary>(Callback<LevelMarks>(_title, &DMTabTitleButton::setMarks));
    _gesture = make<TitleGesture>(*_title, Callback<Ref<DisplayObject>>(this, &DMTab::onTitleTapped),
                                  Callback<>(this, [this] { dispatchEvent(RENAME_TIER); }));
    _selectedName = add<DMSelectedItemView>();
    _selectedName->setY(TITLE_HEIGHT);
    _selectedName->hide(false);
    _list->on(Event::SELECT, this, &DMTab::showSelectedName);
    _list->on(TabList::CHANGE, this, [this] { dispatchEvent(PICKED); });
}

void DMTab::initButton() {
    // One button under two members: `_title` keeps the exact type, which the calls for markers and
    // the add button need.
    _title = add<DMTabTitleButton>();
    _button = _title;
}

void DMTab::draw() {
    Tab::draw();
    _selectedName->setSize(_width, TITLE_HEIGHT_SELECTED - TITLE_HEIGHT);
}

Places DMTab::places() const {
    return mapped(_list->items(), [](const List::Row& row) { return placeOf(row); });
}

// Compares the place objects themselves, not their ids. The result is empty when the place has no
// row.
List::Row DMTab::rowOf(const Ref<Place>& place) const {
    return findFirst(_list->items(), [&](const List::Row& row) { return placeOf(row) == place; });
}

Ref<DMRenderer> DMTab::makeRow(const Ref<Place>& place) {
    _summary->watch(*place);
    place->addHandler(this, &DMTab::onPlaceRenamed, "name");
    return make<DMRenderer>(place);
}

// Takes back both things that `makeRow` set up: the summary's watch and this tab's own handler for
// the name.
void DMTab::forget(Place& place) {
    _summary->forget(place);
    place.removeHandlers(this);
}

// The level stays in the order of the names, whoever renames a place.
void DMTab::onPlaceRenamed() {
    sort();
    showSelectedName();
}

void DMTab::setPlaces(Places places) {
    removeAll();
    // Sorting the places first lets the rows go in in their final order, and `rowsChanged` then
    // runs once for all of them.
    sortByName(places);
    for (const Ref<Place>& place : places)
        _list->addRow(makeRow(place));
    rowsChanged();
    setEnabled(true);
    open();
}

void DMTab::addPlace(const Ref<Place>& place, bool blink) {
    // A place that is already listed gets no second row, but still blinks if asked to.
    if (!rowOf(place)) {
        addItem(makeRow(place));
        sort();
    }
    if (blink)
        rowOf(place).as<DMRenderer>()->blink();
}

void DMTab::removePlace(const Ref<Place>& place) {
    const List::Row row = rowOf(place);
    if (!row)
        return;
    forget(*place);
    removeItem(row);
    setEnabled(true);
}

void DMTab::removeAll() {
    // The places are read from the rows, so they must be forgotten before the base drops the rows.
    for (const List::Row& row : _list->items())
        forget(*placeOf(row));
    Tab::removeAll();
    showSelectedName();
}

void DMTab::sort() {
    _list->sortRows([](const List::Row& a, const List::Row& b) {
        return compareIgnoringCase(placeOf(a)->name(), placeOf(b)->name()) > 0;
    });
}

Ref<Place> DMTab::selectedPlace() const {
    return _list->selectedItem() ? placeOf(_list->selectedItem()) : nullptr;
}

void DMTab::select(const Ref<Place>& place) {
    _list->setSelectedItem(rowOf(place));
}

void DMTab::showSelectedName() {
    const Ref<Place> place = selectedPlace();
    _selectedName->setLabel(place ? place->name() : std::string());
    // The name is shown only while the level is closed.
    if (place && !_opened)
        _selectedName->show();
    else
        _selectedName->hide(bool(place));

    // Only a closed tab at rest is resized here, and only if its height is wrong, so `CHANGE`
    // means that the height really changed. It does when the first place is selected or the
    // selection is lost.
    if (_opened || animating() || _height == closedHeight())
        return;
    _height = closedHeight();
    resizeHeight();
    dispatchEvent(Event::CHANGE);
}

double DMTab::closedHeight() const {
    return _list->selectedItem() ? TITLE_HEIGHT_SELECTED : TITLE_HEIGHT;
}

void DMTab::resizeHeight() {
    // Keeps the tab from getting lower than its title and, with a selection, the name below it.
    _height = std::max(_height, closedHeight());
    Tab::resizeHeight();
}

void DMTab::open() {
    if (_opened)
        return;
    // Sent while this tab still counts as closed, so listeners can act before it opens.
    dispatchEvent(OPENING);
    _title->showButtonAdd();
    _selectedName->hide();
    Tab::open();
}

// On a tab that is already closed this returns at once, and `onClosed` is not called.
void DMTab::close(const Callback<>& onClosed) {
    if (!_opened)
        return;
    _title->showMarkers();
    Tab::close(onClosed);
    // Reads `_opened`, so it has to follow the base's `close`.
    showSelectedName();
    closeForm();
}

// On a closed tab a tap anywhere on the title opens it, the add button included. Only on an open
// tab does it matter where the tap ended.
void DMTab::onTitleTapped(const Ref<DisplayObject>& releasedOn) {
    if (!_opened)
        open();
    else if (releasedOn == _title->btnAdd())
        dispatchEvent(ADD_PRESSED);
    else
        close();
}

void DMTab::setEnableAdd(bool enable) {
    _title->setEnableAdd(enable);
}

void DMTab::setAddToolTip(const std::string& text) {
    _title->setAddToolTip(text);
}

void DMTab::showForm(const Ref<DisplayObject>& form) {
    form->on(Event::COMPLETE, this, &DMTab::closeForm);
    form->on(Event::CLOSE, this, &DMTab::closeForm);
    // A form that is itself a window is held as it is; others are wrapped in a new one. Either way
    // `_formWindow` is what `closeForm` removes.
    _formWindow = form.is<Window>() ? form.as<Window>()
                                    : WindowManager::showWindow(make<Window>(form, WindowFrame{.title = "Add file"}));
}

void DMTab::closeForm() {
    // The member is emptied before the removal, so a call that comes back in meanwhile doesn't
    // remove the same window twice.
    WindowManager::removeWindow(std::exchange(_formWindow, {}));
}

} // namespace qb
