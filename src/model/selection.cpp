/*
 * Holds the one selection that the whole application shares, and picks its deepest filled level.
 */
#include "model/selection.h"

#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"

namespace qb {
namespace {

Selection currentSelection;

} // namespace

// Tests from the file upwards, so a file wins even if the levels above it are empty.
Ref<Place> Selection::currentTarget() const {
    if (task)
        return task;
    if (project)
        return project;
    if (company)
        return company;
    return account;
}

const Selection& Selection::current() {
    return currentSelection;
}

void Selection::setCurrent(Selection selection) {
    currentSelection = std::move(selection);
}

} // namespace qb
