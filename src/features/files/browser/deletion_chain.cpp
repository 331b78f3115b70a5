#include "features/files/browser/deletion_chain.h"

#include "connections/amf_service.h"
#include "connections/amf_service_method.h"
#include "connections/amf_service_status.h"
#include "features/navigator/data_menu.h"
#include "model/places/company_entity.h"
#include "model/places/task.h"

#include <algorithm>

namespace qb {
namespace {

bool isFolder(const Place& item) {
    return item.itemType == DataType::COMPANY || item.itemType == DataType::PROJECT;
}

const char* methodFor(const Place& item) {
    switch (item.itemType) {
    case DataType::ACCOUNT:
        return AMFServiceMethod::REMOVE_ACCOUNT;
    case DataType::COMPANY:
        return item.isCalendar ? AMFServiceMethod::CHANGE_COMPANY_SHOW_STATE : AMFServiceMethod::REMOVE_COMPANY;
    case DataType::PROJECT:
        return item.isCalendar ? AMFServiceMethod::CHANGE_PROJECT_SHOW_STATE : AMFServiceMethod::REMOVE_PROJECT;
    default:
        return AMFServiceMethod::REMOVE_TASK;
    }
}

void takeOut(const Ref<Place>& item) {
    if (const Ref<DataMenu> navigator = DataMenu::current())
        navigator->removeData(item);
}

} // namespace

DeletionChain::DeletionChain(std::vector<Ref<Place>> items, Files files, Callback<> onDone)
    : _items(std::move(items)), _files(files), _onDone(std::move(onDone)) {}

void DeletionChain::next() {
    if (_items.empty()) {
        _self = nullptr;
        return std::exchange(_onDone, {})();
    }
    _self = this;
    const bool allFiles = std::ranges::all_of(_items, [](const Ref<Place>& item) { return item.is<Task>(); });
    if (_files == Files::TOGETHER && allFiles && _items.size() > 1) {
        Tasks files;
        for (const Ref<Place>& item : std::exchange(_items, {}))
            files.push_back(item.as<Task>());
        return deleteFiles(files);
    }
    const Ref<Place> item = _items.back();
    _items.pop_back();
    deleteOne(item);
}

void DeletionChain::deleteFiles(const Tasks& files) {
    Value ids = Value::list();
    for (const Ref<Task>& file : files)
        ids.push(file->id);
    amfService().addRequest(AMFServiceMethod::REMOVE_TASKS,
                            {this, [this, files](const AMFResult& answer) { onFilesAnswer(files, answer); }},
                            {this, &DeletionChain::next}, ids);
}

void DeletionChain::deleteOne(const Ref<Place>& item) {
    const AMFRequest::CompleteHandler onComplete{this,
                                                 [this, item](const AMFResult& answer) { onAnswer(item, answer); }};
    const AMFRequest::ErrorHandler onError{this, &DeletionChain::next};
    if (isFolder(*item) && item->isCalendar)
        return amfService().addRequest(methodFor(*item), onComplete, onError, item->id, false, true);
    amfService().addRequest(methodFor(*item), onComplete, onError, item->id);
}

void DeletionChain::onFilesAnswer(const Tasks& files, const AMFResult& answer) {
    if (AMFServiceStatus::accepted(answer))
        if (const Ref<DataMenu> navigator = DataMenu::current())
            navigator->removeData(files);
    next();
}

void DeletionChain::onAnswer(const Ref<Place>& item, const AMFResult& answer) {
    if (!AMFServiceStatus::accepted(answer))
        return next();
    if (isFolder(*item) && item->isCalendar) {
        item->isFile = false;
        DataMenu::updateMenu();
    } else {
        item->isFile = false;
        takeOut(item);
    }
    next();
}

} // namespace qb
