#include "model/places/comment.h"

#include "model/media/file.h"
#include "model/record_fields.h"
#include "model/users/user.h"

namespace qb {
namespace {

Ref<User> authorOf(const Value& record) {
    const Ref<User> author = objectField<User>(record, "creator");
    return author ? author : make<User>(Value());
}

} // namespace

Comment::Comment(const Value& record)
    : id(record["id"].toId()), name(nameField(record, "name")), createdStamp(record["created"].toNumber()),
      creator(authorOf(record)), comments(listField<Comment>(record, "children")),
      media(objectField<File>(record, "media")), frame_number(record["frame_number"].toInt()) {}

} // namespace qb
