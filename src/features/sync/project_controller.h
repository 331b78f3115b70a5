#pragma once

#include "base/value.h"
#include "model/fwd.h"

#include <functional>

namespace qb {

/// Applies the service's changes of projects to the store and the navigator.
class ProjectController {
public:
    ProjectController() = delete;

    /// A "project" change record: "add", "change" or "remove". One for a workspace that the store lacks is dropped,
    /// unless that workspace is being fetched.
    static void doAction(const Value& record);
    /// Keeps a change that concerns a project whose addition is being fetched, such as one of its files or members,
    /// and applies it once the project is there; false when the project is not being fetched.
    static bool holdWhileFetched(Id projectId, std::function<void()> change);
    /// The same for the first project being fetched into that workspace.
    static bool holdWhileFetchedIn(Id companyId, std::function<void()> change);
    /// A project that another member added: it, its files and the workspace come marked new, and its row blinks.
    static void addProject(const Ref<Project>& project, const Ref<Company>& company);
    /// One that this user made himself, which is no news to him: the same without the marks.
    static void addOwnProject(const Ref<Project>& project, const Ref<Company>& company);
    static void removeProject(const Ref<Project>& project);
    /// An empty name keeps the old one.
    static void changeProject(const Ref<Project>& project, const std::string& name);
    static void reset();
};

} // namespace qb
