#include "app/session_features.h"

#include "base/clock.h"
#include "base/timer_tl.h"
#include "connections/rtmfp_pinger.h"
#include "features/files/file_browsers.h"
#include "features/workplace/menu_data_storage.h"
#include "features/workplace/remind_manager.h"
#include "model/data_base.h"
#include "model/settings/shared_object_utils.h"
#include "ui/windows/remind_baloon.h"

namespace qb::session_features {
namespace {

void showReminder(const ReminderRecord& reminder) {
    make<RemindBaloon>(reminder.message());
}

} // namespace

ModulePages modulePages() {
    ModulePages pages;
    pages.files = &FileBrowsers::makeFileList;
    pages.thumbsGallery = &FileBrowsers::makeThumbsGallery;
    return pages;
}

void takeUserData() {
    RTMFPPinger::addUsers(DataBase::users());
}

void prepare() {
    MenuDataStorage::getInstance();
    RemindManager::init(&showReminder, Clock::now());
    RemindManager::addReminds(DataBase::data()["calendar"]);
}

void start() {}

void interrupt() {
    RemindManager::kill();
}

void stop() {
    SharedObjectUtils::removeValue("accessToken");
    SharedObjectUtils::removeValue("refreshToken");
    RTMFPPinger::removeAll();
    MenuDataStorage::clear();
    TimerTL::stopAll();
}

} // namespace qb::session_features
