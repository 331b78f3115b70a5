#pragma once

#include "features/workplace/module_location.h"
#include "model/data_type.h"
#include "model/users/user_role.h"

#include <string>
#include <vector>

namespace qb {

class DisplayObject;
struct Icon;

/// What the thumbnail browser shows for one place: the items of the level below it, and how to draw them.
struct GalleryPlace {
    enum class Level { TOP, ACCOUNT, COMPANY, PROJECT };

    static GalleryPlace of(const ModuleLocation& location);

    Level level = Level::TOP;
    /// The deepest selected place; empty at the top.
    Ref<Place> place;
    /// Empty at the top and at the account level, where going up selects no account.
    Ref<Place> parent;
    /// Those that are shown among the files, in the store's order.
    std::vector<Ref<Place>> items;
    unsigned pictureWidth = 127;
    unsigned pictureHeight = 98;

    /// Fixed text, which does not follow renamed levels.
    std::string levelWord() const;
    std::string pathLabel() const;
    /// "Back to Account", "Back to Workspace" or "Back to Project"; empty at the top.
    std::string upToolTip() const;
    /// The role that decides what the user may do here.
    UserRole role() const;
    DataType placeType() const;
};

/// The picture of an item that has no picture of its own.
Ref<DisplayObject> defaultPictureOf(const Ref<Place>& item);

} // namespace qb
