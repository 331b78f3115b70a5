/*
 * Turns the navigator's selection into the place that a file page shows: its level, the place
 * itself, the one above it and the items to list. of() builds this once from the location, and the
 * other methods read their texts, role and type from the result, with fallbacks for the top level,
 * where there is no place. defaultPictureOf() stands apart and picks an item's picture from its
 * type and content.
 */
#include "features/files/browser/gallery_place.h"

#include "features/calendar/calendar_data_manager.h"
#include "model/data_base.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "platform/display/icon_image.h"
#include "ui/assets/icon_assets.h"

#include <array>

namespace qb {
namespace {

constexpr unsigned ACCOUNT_PICTURE = 256;
constexpr double WORKSPACE_PICTURE_WIDTH = 128;

struct LevelTexts {
    const char* word;
    const char* upToolTip;
};

// Indexed by the level's number, so the entries must keep the order of Level. The word names what
// is listed at a level, not the place itself.
constexpr std::array<LevelTexts, 4> LEVEL_TEXTS{{
    {"ACCOUNT", ""},
    {"WORKSPACE", "Back to Account"},
    {"PROJECTS", "Back to Workspace"},
    {"FILES", "Back to Project"},
}};

// Keeps the order of the model and leaves out items not flagged isFile; the result may be empty.
template <class T> std::vector<Ref<Place>> shown(const std::vector<Ref<T>>& items) {
    std::vector<Ref<Place>> places;
    for (const Ref<T>& item : items)
        if (item->isFile)
            places.push_back(item);
    return places;
}

Ref<DisplayObject> iconOf(const Icon& icon) {
    return make<IconImage>(icon);
}

} // namespace

GalleryPlace GalleryPlace::of(const ModuleLocation& location) {
    GalleryPlace shown_;
    // The deepest selection wins: project, then workspace, then account. A location that is itself
    // a file skips all three and gets the list of accounts.
    if (const Ref<Project> project = location.isFile() ? nullptr : location.selectedProject) {
        shown_ = {Level::PROJECT, project, project->company.lock(), shown(project->tasks)};
    } else if (const Ref<Company> company = location.isFile() ? nullptr : location.selectedCompany) {
        shown_ = {Level::COMPANY, company, company->account.lock(), shown(company->projects)};
    } else if (const Ref<Account> account = location.isFile() ? nullptr : location.selectedAccount) {
        shown_ = {Level::ACCOUNT, account, nullptr, shown(account->companies)};
    } else {
        // Level and place keep their defaults here, and just this branch sets a picture size.
        shown_.items = shown(DataBase::accounts());
        shown_.pictureWidth = shown_.pictureHeight = ACCOUNT_PICTURE;
    }
    return shown_;
}

std::string GalleryPlace::levelWord() const {
    return LEVEL_TEXTS[std::size_t(level)].word;
}

std::string GalleryPlace::upToolTip() const {
    return LEVEL_TEXTS[std::size_t(level)].upToolTip;
}

std::string GalleryPlace::pathLabel() const {
    if (!place)
        return "Account: ";
    return CalendarDataManager::getTitleFromParentTypeAndId(place->itemType, place->id);
}

UserRole GalleryPlace::role() const {
    return place ? place->role : UserRole::NONE;
}

DataType GalleryPlace::placeType() const {
    return place ? place->itemType : DataType::NONE;
}

Ref<DisplayObject> defaultPictureOf(const Ref<Place>& item) {
    switch (item->itemType) {
    case DataType::ACCOUNT: {
        const Ref<Account> account = item.as<Account>();
        return iconOf(account->companies.empty() ? IconAssets::ACCOUNT_FOLDER : IconAssets::ACCOUNT_FOLDER_MEDIA);
    }
    case DataType::COMPANY: {
        const Ref<Company> company = item.as<Company>();
        // Any project counts, also one that shown() leaves out, so a workspace with the filled
        // picture may still list nothing.
        if (company->projects.empty())
            return iconOf(IconAssets::FOLDER_ICON);
        const auto picture = make<IconImage>(IconAssets::WORKSPACE_MEDIA_ICON);
        picture->scaleToWidth(WORKSPACE_PICTURE_WIDTH);
        return picture;
    }
    case DataType::PROJECT: {
        const Ref<Project> project = item.as<Project>();
        // The folder type is tested before the content: for the first two pictures it makes no
        // difference whether the project has tasks.
        if (project->folder_type == FolderType::DROPBOX)
            return iconOf(IconAssets::DROPBOX_FOLDER);
        if (project->folder_type != FolderType::QUILLBROOK)
            return iconOf(IconAssets::BOX_FOLDER_CLASS);
        return iconOf(project->tasks.empty() ? IconAssets::FOLDER_ICON : IconAssets::FOLDER_MEDIA_ICON);
    }
    default:
        return iconOf(IconAssets::BLANK_TASK_ICON);
    }
}

} // namespace qb
