/*
 * Keeps one listener, made on first use, that stores the current target of each account, company,
 * project or task change the messenger announces. The instance made after `clear()` starts without
 * a place, and has none until the next of these events arrives.
 */
#include "features/workplace/menu_data_storage.h"

#include "base/messenger.h"
#include "model/events/data_menu_event.h"
#include "model/places/place.h"

namespace qb {
namespace {

Ref<MenuDataStorage> instance;

} // namespace

MenuDataStorage& MenuDataStorage::getInstance() {
    if (!instance)
        instance = make<MenuDataStorage>();
    return *instance;
}

void MenuDataStorage::clear() {
    instance = nullptr;
}

DataType MenuDataStorage::type() const {
    return _targetObject ? _targetObject->itemType : DataType::NONE;
}

void MenuDataStorage::build() {
    for (const auto event : {DataMenuEvent::CHANGE_SELECTED_ACCOUNT, DataMenuEvent::CHANGE_SELECTED_COMPANY,
                             DataMenuEvent::CHANGE_SELECTED_PROJECT, DataMenuEvent::CHANGE_SELECTED_TASK})
        Messenger::addEventListener(event, this, &MenuDataStorage::follow);
}

} // namespace qb
