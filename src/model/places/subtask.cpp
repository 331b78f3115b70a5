#include "model/places/subtask.h"

#include "model/media/file.h"
#include "model/places/comment.h"
#include "model/places/task.h"
#include "model/record_fields.h"

namespace qb {

Subtask::Subtask(const Value& record)
    : CompanyEntity(record, DataType::SUB_TASK), task(objectField<Task>(record, "task")),
      description(record["description"].text()), media(objectField<File>(record, "media")),
      comments(listField<Comment>(record, "comments")) {}

Ref<Place> Subtask::parent() const {
    return task.lock();
}

} // namespace qb
