/*
 * Walks a tree of places depth first and takes the chosen marks off, with one function descending
 * by the kind of place and another clearing the item itself. For each mark the model is changed
 * first and the service told afterwards.
 */
#include "features/files/browser/tag_clearing.h"

#include "connections/channel.h"
#include "model/places/account.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"

namespace qb {
namespace {

void checkObjectTags(Place& item, const TagChoice& choice) {
    // New and changed marks share one report: an item with both, and both chosen, causes a single
    // feedDelete. A star is reported by its own call and does not set this.
    bool seen = false;
    if (choice.newTags && item.isNew()) {
        item.setIsNew(false);
        seen = true;
    }
    if (choice.comments && item.isChanged()) {
        item.setIsChanged(false);
        seen = true;
    }
    if (choice.stars && item.isFlag()) {
        item.setIsFlag(false);
        Channel::setFlag(item, false);
    }
    if (seen)
        Channel::feedDelete(item);
}

template <class T> void clearAll(const std::vector<Ref<T>>& items, const TagChoice& choice);

void clearBelowAndSelf(const Ref<Place>& item, const TagChoice& choice) {
    if (const Ref<Account> account = item.is<Account>() ? item.as<Account>() : nullptr)
        clearAll(account->companies, choice);
    else if (const Ref<Company> company = item.is<Company>() ? item.as<Company>() : nullptr)
        clearAll(company->projects, choice);
    else if (const Ref<Project> project = item.is<Project>() ? item.as<Project>() : nullptr)
        clearAll(project->tasks, choice);
    checkObjectTags(*item, choice);
}

template <class T> void clearAll(const std::vector<Ref<T>>& items, const TagChoice& choice) {
    // Loops over a copy, so the original list may change while its items are being cleared.
    for (const Ref<T>& item : std::vector<Ref<T>>(items))
        clearBelowAndSelf(item, choice);
}

} // namespace

void clearTags(const std::vector<Ref<Place>>& scope, const TagChoice& choice) {
    clearAll(scope, choice);
}

} // namespace qb
