/*
 * Renames, relists, deletes and relabels workspaces and projects, with a few small reads of tasks
 * and comments beside them. A change handler first turns argument 0 into a place through
 * managedPlace, which asks for the right that fits its kind, then writes to the database and
 * finishes in announceChange, which marks the place unseen, pushes the new fields and answers with
 * the caller's record. Deletion keeps the check but pushes before it writes and answers true.
 */
#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/handlers.h"
#include "service/store/marks.h"

namespace qb::service {
namespace {

constexpr std::size_t LONGEST_LEVEL_NAME = 64;

Item managedPlace(const Call& call, Kind kind) {
    return call.require(kind == Kind::Company ? Right::ManageCompanies : Right::ManageProjects, kind, call.id(0));
}

// Uses only the kind and id of the place, because the Item was loaded before the change and still
// holds the old name.
Value recordOf(const Call& call, const Item& place) {
    return place.kind == Kind::Company ? call.records().company(place.id) : call.records().project(place.id);
}

void pushToOthers(Call& call, const Item& place, const char* action, Value fields = Value::record()) {
    fields.set("action", action);
    fields.set("companyId", place.company);
    // A project's push names both its company and itself, while a company's carries companyId
    // alone.
    if (place.kind == Kind::Project)
        fields.set("projectId", place.id);
    call.pushChange(call.others(place), wordOf(place.kind), fields);
}

Value announceChange(Call& call, const Item& place, const Value& fields) {
    markUnseen(call.db, call.user(), place.id, Unseen::Changed);
    pushToOthers(call, place, "change", fields);
    return recordOf(call, place);
}

template <Kind KIND> Value renamePlace(Call& call) {
    const Item place = managedPlace(call, KIND);
    const std::string name = call.name(1, "a name");
    // The Item still holds the stored name, so sending the same one again writes nothing, marks
    // nothing unseen and pushes nothing.
    if (name == place.name)
        return recordOf(call, place);
    renameItem(call.db, place.id, name);
    return announceChange(call, place, Value::record({{"name", name}}));
}

template <Kind KIND> Value changeShowState(Call& call) {
    const Item place = managedPlace(call, KIND);
    const bool isFile = call[1].isSet();
    const bool isCalendar = call[2].isSet();
    // One flag is enough, so false and true pass; only false with false is refused, before the row
    // is touched.
    if (!isFile && !isCalendar)
        throw Refusal::invalid("It has to stay among the files or among the calendars.");
    call.db.run(KIND == Kind::Company ? "UPDATE companies SET is_file = ?, is_calendar = ? WHERE id = ?"
                                      : "UPDATE projects SET is_file = ?, is_calendar = ? WHERE id = ?",
                isFile, isCalendar, place.id);
    return announceChange(call, place, Value::record({{"isFile", isFile}, {"isCalendar", isCalendar}}));
}

template <Kind KIND> Value deletePlace(Call& call) {
    const Item place = managedPlace(call, KIND);
    // The recipients are collected while the place still exists, so this has to stay ahead of
    // removeItem.
    pushToOthers(call, place, "remove");
    removeItem(call.db, place.id);
    return true;
}

Value updateCompanyLevels(Call& call) {
    const Item company = managedPlace(call, Kind::Company);
    // Arguments 1 to 3 are the labels for company, project and task, in the order of the columns
    // and of the pushed list.
    const auto name = [&](std::size_t index) { return call.name(index, "a name", LONGEST_LEVEL_NAME); };
    call.db.run("UPDATE companies SET company_level = ?, project_level = ?, task_level = ? WHERE id = ?", name(1),
                name(2), name(3), company.id);
    return announceChange(call, company, Value::record({{"levels", Value::list({name(1), name(2), name(3)})}}));
}

Value getTask(Call& call) {
    const auto [task, role] = call.requireWithRole(Right::See, Kind::Task, call.id(0));
    return call.records().task(task, role);
}

Value getComment(Call& call) {
    return call.records().comment(call.require(Right::See, Kind::Comment, call.id(0)).id);
}

Value removeStartDirectory(Call& call) {
    // Takes no id: the row is the caller's own, so there is no right to check.
    call.db.run("UPDATE users SET start_directory = '' WHERE id = ?", call.user());
    return true;
}

} // namespace

void addPlaceChangeHandlers(Api& api) {
    api.method("Service_Admin.updateCompany", renamePlace<Kind::Company>);
    api.method("Service_Admin.updateProject", renamePlace<Kind::Project>);
    api.method("Service_Admin.changeCompanyShowState", changeShowState<Kind::Company>);
    api.method("Service_Admin.changeProjectShowState", changeShowState<Kind::Project>);
    api.method("Service_Admin.deleteCompany", deletePlace<Kind::Company>);
    api.method("Service_Admin.deleteProject", deletePlace<Kind::Project>);
    api.method("Service_Admin.updateCompanyLevels", updateCompanyLevels);
    api.method("Service_Blog.getTask", getTask);
    api.method("Service_Task.getComment", getComment);
    api.method("Service_Account.removeStartDirectory", removeStartDirectory);
}

} // namespace qb::service
