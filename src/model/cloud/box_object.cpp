#include "model/cloud/box_object.h"
#include "model/record_fields.h"

namespace qb {
namespace {

std::optional<std::string> optionalText(const Value& value) {
    return value.isNothing() ? std::nullopt : std::optional(value.text());
}

} // namespace

BoxObject::BoxObject(const Value& record)
    : id(optionalText(record["id"])), name(nameField(record, "name")), path(optionalText(record["path"])),
      size(record["size"].toInt64()), created(record["created"].toUint()), updated(record["updated"].toUint()),
      is_dir(record.has("is_dir") ? record["is_dir"].truthy() : record.has("folderContents")),
      contents(record[record.has("contents") ? "contents" : "folderContents"].items()),
      parent(record["parent"].as<BoxObject>()), is_upLevel_item(record["is_upLevel_item"].truthy()) {}

Value BoxObject::toObject() const {
    return Value::record({{"name", name}, {"path", path}, {"id", id}, {"size", size}});
}

} // namespace qb
