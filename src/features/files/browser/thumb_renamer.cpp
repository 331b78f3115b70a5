/*
 * Carries one rename from the editor to the service and back. `open` lays a name editor over the
 * thumbnail and watches the stage, where a press outside the editor closes it. Applying shows the
 * new name at once through `_onShown`, closes the editor and sends the request that fits the
 * item's type. The item itself takes the name only after an accepted answer; the thumbnail then
 * hears of it through `_onAccepted`, or through `_onRefused` if the request failed or was turned
 * down.
 */
#include "features/files/browser/thumb_renamer.h"

#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/calendar/calendar_change_element.h"
#include "features/calendar/calendar_data_manager.h"
#include "features/sync/data_manager.h"
#include "model/media/file.h"
#include "model/places/task.h"
#include "model/users/account_permition_rules.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/button.h"
#include "ui/controls/inputs/name_editor.h"
#include "ui/windows/pop_up_manager.h"

namespace qb {
namespace {

constexpr double EDITOR_HEIGHT = 40;
constexpr double BUTTON_GAP = 5;

// A folder's calendar record carries its name as its title, here, on the service and in Google.
void renameCalendarOf(const Place& item, const std::string& name) {
    CalendarRecord record = CalendarDataManager::getTaskByTargetTypeAndId(item.itemType, item.id);
    if (!record)
        return;
    record.setTitle(name);
    // The change names the record by its id and carries the title as the one new value; the Google
    // id goes along from the stored record.
    CalendarRecord change = CalendarRecord::partial(record.id());
    change.setGoogleCalendarId(record.googleCalendarId());
    change.setTitle(name);
    make<CalendarChangeElement>(change, AllowGoogle::YES);
}

} // namespace

bool ThumbRenamer::mayRename(const Place& item) {
    return item.itemType != DataType::ACCOUNT && item.id != 0 && !AccountPermitionRules::hasUserPermition(item.role) &&
           !AccountPermitionRules::hasViewerPermition(item.role);
}

void ThumbRenamer::open(const Ref<Place>& item, DisplayObject& over, Callback<const std::string&> onShown,
                        Callback<> onAccepted, Callback<> onRefused) {
    // Ends a rename that is still open, so its editor and stage listener are gone before the
    // fields below are overwritten.
    close();
    _item = item;
    _onShown = std::move(onShown);
    _onAccepted = std::move(onAccepted);
    _onRefused = std::move(onRefused);
    // The editor is shown as a pop-up, not as a child of the thumbnail, so it needs the corner in
    // stage coordinates.
    const Point corner = over.localToGlobal({});
    _editor = make<NameEditor>();
    _editor->setText(item->name());
    _editor->setSize(over.width(), EDITOR_HEIGHT);
    _editor->setPosition(corner.x, corner.y);
    _editor->editBtn()->setPosition(0, EDITOR_HEIGHT);
    _editor->cancelBtn()->setPosition(_editor->editBtn()->width() + BUTTON_GAP, EDITOR_HEIGHT);
    _editor->on(NameEditorEvent::APPLY_EDIT, this, &ThumbRenamer::apply);
    _editor->on(NameEditorEvent::CANCEL_EDIT, this, &ThumbRenamer::close);
    Stage::instance().on(MouseEvent::MOUSE_DOWN, this, &ThumbRenamer::onStagePressed);
    PopUpManager::showPopUp(_editor);
}

void ThumbRenamer::apply(const std::string& name) {
    // `close` clears `_item`, so this reference keeps the item for the request and for its answer.
    const Ref<Place> item = _item;
    _onShown(name);
    close();
    const AMFRequest::CompleteHandler onAnswer{this,
                                               [this, item](const AMFResult& answer) { this->onAnswer(item, answer); }};
    const AMFRequest::ErrorHandler onFailure{this, [this] { _onRefused(); }};
    if (item->itemType == DataType::TASK) {
        const Ref<Task> file = item.as<Task>();
        const Value media = file->media ? Value(file->media->id) : Value(nullptr);
        return amfService().addRequest(AMFServiceMethod::UPDATE_TASK, onAnswer, onFailure, file->id, name,
                                       file->description, media);
    }
    const char* method =
        item->itemType == DataType::COMPANY ? AMFServiceMethod::UPDATE_COMPANY : AMFServiceMethod::UPDATE_PROJECT;
    amfService().addRequest(method, onAnswer, onFailure, item->id, name);
}

void ThumbRenamer::onAnswer(const Ref<Place>& item, const AMFResult& answer) {
    if (!AMFServiceStatus::accepted(answer))
        return _onRefused();
    // An accepted answer holds either a whole place or plain data with a `name` field; the name is
    // taken from whichever came.
    const Ref<Place> renamed = answer.data.isObject() ? answer.data.as<Place>() : nullptr;
    const std::string name = renamed ? renamed->name() : answer.data["name"].text();
    item->setName(name);
    if (item->itemType != DataType::TASK) {
        renameCalendarOf(*item, name);
        DataManager::refreshAM();
    }
    _onAccepted();
}

void ThumbRenamer::onStagePressed(Event& press) {
    if (!_editor->contains(press.target<DisplayObject>()))
        close();
}

void ThumbRenamer::close() {
    if (!_editor)
        return;
    Stage::instance().off(this);
    _editor->off(this);
    // The exchange empties `_editor` before the pop-up goes, so a second `close` during the
    // removal returns at the check above.
    PopUpManager::removePopUp(std::exchange(_editor, {}));
    _item = nullptr;
}

} // namespace qb
