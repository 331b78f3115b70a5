#include "model/places/project.h"

#include "model/places/company.h"
#include "model/places/task.h"
#include "model/record_fields.h"
#include "model/wire_words.h"

namespace qb {
namespace {

constexpr WireWord<FolderType> FOLDER_TYPES[] = {
    {FolderType::QUILLBROOK, "quillbrook"}, {FolderType::DROPBOX, "dropbox"}, {FolderType::BOX, "box"}};

} // namespace

std::string_view wireWord(FolderType type) {
    return wordIn(FOLDER_TYPES, type);
}

Project::Project(const Value& record) : CompanyEntity(record, DataType::PROJECT) {
    readProject(record);
}

void Project::setParams(const Value& record) {
    CompanyEntity::setParams(record);
    readProject(record);
}

void Project::readProject(const Value& record) {
    readMembers(record);
    tasks = listField<Task>(record, "tasks");
    folder_type = valueIn(FOLDER_TYPES, record["folder_type"].text());
    if (const Ref<Company> owner = objectField<Company>(record, "company"))
        company = owner;
}

Ref<Place> Project::parent() const {
    return company.lock();
}

} // namespace qb
