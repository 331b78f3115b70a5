#pragma once

#include "base/callback.h"
#include "model/fwd.h"

namespace qb {

class DataContainer;

/// Opens the forms that add a workspace to an account or a project to a workspace, each in a modal window of its own,
/// for the screens that offer adding outside the navigator. The caller keeps the form for as long as it may still
/// announce something; `onAdded` hears when the place has been added, and the window goes on either ending.
class PlaceAddWindows {
public:
    PlaceAddWindows() = delete;

    static Ref<DataContainer> addCompany(const Ref<Account>& account, const Callback<>& onAdded);
    /// The source chooser comes first when the user has linked Dropbox or Box.
    static Ref<DataContainer> addProject(const Ref<Company>& company, const Callback<>& onAdded);
    /// For a project kept in Dropbox or Box: the import form opens on the store's top folder once the store has
    /// listed it, or the store's page for granting access opens in the browser. Nothing for another project.
    static Ref<DataContainer> addCloudFiles(const Ref<Project>& project, const Callback<>& onAdded);
};

} // namespace qb
