/*
 * Looks a file up through a map from ids to list positions, each of which is only a hint: the file
 * found there must still carry the wanted id. When the hint fails, the tree is searched, and a hit
 * renews all positions together, because one edit may have shifted many.
 */
#include "model/places/task_index.h"

#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/task.h"
#include "model/utils/data_utils.h"

namespace qb {

Ref<Task> TaskIndex::find(const Companies& companies, Id id) {
    if (const auto known = _positions.find(id); known != _positions.end())
        if (Ref<Task> task = taskAt(companies, known->second); task && task->id == id)
            return task;

    // An id that is not found leaves the map as it is, so asking for it again costs another
    // search.
    Ref<Task> task = DataUtils::findTask(companies, id);
    if (task)
        rebuild(companies);
    return task;
}

Ref<Task> TaskIndex::taskAt(const Companies& companies, Position position) {
    if (position.company >= companies.size())
        return {};
    const Projects& projects = companies[position.company]->projects;
    if (position.project >= projects.size())
        return {};
    const Tasks& tasks = projects[position.project]->tasks;
    return position.task < tasks.size() ? tasks[position.task] : Ref<Task>();
}

void TaskIndex::rebuild(const Companies& companies) {
    _positions.clear();
    for (std::size_t company = 0; company < companies.size(); ++company) {
        const Projects& projects = companies[company]->projects;
        for (std::size_t project = 0; project < projects.size(); ++project) {
            const Tasks& tasks = projects[project]->tasks;
            // `try_emplace` keeps the first position when an id occurs twice.
            for (std::size_t task = 0; task < tasks.size(); ++task)
                _positions.try_emplace(tasks[task]->id, Position{company, project, task});
        }
    }
}

} // namespace qb
