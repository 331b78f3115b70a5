#pragma once

#include "model/places/company_entity.h"

namespace qb {

/// Where a project's files live: with the service, or in a linked cloud folder.
enum class FolderType { QUILLBROOK, DROPBOX, BOX };

std::string_view wireWord(FolderType type);

/// A project: a folder of files in a workspace.
class Project : public CompanyEntity {
public:
    explicit Project(const Value& record);

    Weak<Company> company;
    Tasks tasks;
    FolderType folder_type = FolderType::QUILLBROOK;

    Ref<Place> parent() const override;
    void setParams(const Value& record) override;

private:
    void readProject(const Value& record);
};

} // namespace qb
