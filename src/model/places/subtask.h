#pragma once

#include "model/places/company_entity.h"

namespace qb {

/// One version of a file, with its own media and comments.
class Subtask : public CompanyEntity {
public:
    explicit Subtask(const Value& record);

    Weak<Task> task;
    std::string description;
    Ref<File> media;
    Comments comments;

    Ref<Place> parent() const override;
};

} // namespace qb
