#pragma once

#include "base/value.h"
#include "model/fwd.h"

namespace qb {

/// A comment on a version of a file, with its replies.
class Comment : public Object {
public:
    explicit Comment(const Value& record);

    const Id id;
    /// The comment's text.
    std::string name;
    /// Milliseconds since 1970.
    const double createdStamp;
    /// Never empty: a comment without an author has a user without id and name.
    const Ref<User> creator;
    /// The replies.
    Comments comments;
    /// The attachment, if there is one.
    Ref<File> media;
    /// The page or key frame that the comment points at.
    int frame_number;

    Date created() const { return Date(createdStamp); }
};

} // namespace qb
