#include "service/api/api.h"
#include "service/api/call.h"
#include "service/handlers/handlers.h"
#include "service/handlers/linked_calendars.h"
#include "service/handlers/place_pushes.h"
#include "service/store/places.h"

// The creator inserts the answer himself, so only the other members hear of a new place.
namespace qb::service {
namespace {

/// The argument positions of "the service makes the linked calendar", "is listed among files" and "is listed among
/// calendars", after the name and the parent; a project's colour and first day follow.
constexpr std::size_t MAKES_CALENDAR = 2;
constexpr std::size_t IN_FILES = 3;
constexpr std::size_t IN_CALENDARS = 4;
constexpr std::size_t COLOR = 5;
constexpr std::size_t START = 6;

Listing listingOf(const Call& call) {
    const Listing listing{call[IN_FILES].isUndefined() || call[IN_FILES].isSet(), call[IN_CALENDARS].isSet()};
    if (!listing.inFiles && !listing.inCalendars)
        throw Refusal::invalid("It has to be listed among the files or among the calendars.");
    return listing;
}

Value addCompany(Call& call) {
    const std::string name = call.name(0, "a name");
    const Item account = call.require(Right::ManageCompanies, Kind::Account, call.id(1));
    const Id company = createCompany(call.db, account.id, call.user(), name, listingOf(call));
    const Item place = getItem(call.db, company);
    if (call[MAKES_CALENDAR].isSet())
        makeLinkedCalendar(call, place);
    return announceNewPlace(call, place);
}

Value addProject(Call& call) {
    const Item company = call.require(Right::ManageProjects, Kind::Company, call.id(0));
    const Id project = createProject(call.db, company.id, call.user(), call.name(1, "a name"), listingOf(call));
    const Item place = getItem(call.db, project);
    if (call[MAKES_CALENDAR].isSet())
        makeLinkedCalendar(call, place, {.color = call[COLOR], .start = call[START]});
    return announceNewPlace(call, place);
}

template <Kind KIND> Value getPlace(Call& call) {
    const Item place = call.require(Right::See, KIND, call.id(0));
    const Records records = call.records();
    return KIND == Kind::Company ? records.company(place.id, Members::AsRecords, Comments::OfFiles)
                                 : records.project(place.id, Members::AsRecords, Comments::OfFiles);
}

} // namespace

void addPlaceAdditionHandlers(Api& api) {
    api.method("Service_Admin.addCompany", addCompany);
    api.method("Service_Admin.addProject", addProject);
    api.method("Service_Company.getCompany", getPlace<Kind::Company>);
    api.method("Service_Project.getProject", getPlace<Kind::Project>);
}

} // namespace qb::service
