#include "model/places/company_entity.h"

namespace qb {

CompanyEntity::CompanyEntity(const Value& record, DataType type) : Place(record, type) {
    readEntity(record);
}

void CompanyEntity::setParams(const Value& record) {
    readPlace(record);
    readEntity(record);
}

void CompanyEntity::readEntity(const Value& record) {
    isFile = !record.has("isFile") || record["isFile"].isSet();
    isCalendar = record["isCalendar"].isSet();
    calendar = record["calendar"];
    setIsNew(record["is_new"].truthy());
    setIsFlag(record["is_flag"].truthy());
}

void CompanyEntity::setHasActiveUpload(bool active) {
    change(_hasActiveUpload, active, "hasActiveUpload");
}

void CompanyEntity::setHasActiveDownload(bool active) {
    change(_hasActiveDownload, active, "hasActiveDownload");
}

} // namespace qb
