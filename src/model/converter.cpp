#include "model/converter.h"

#include "base/lists.h"
#include "model/media/file.h"
#include "model/media/note.h"
#include "model/places/account.h"
#include "model/places/comment.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "model/places/subtask.h"
#include "model/places/task.h"
#include "model/record_fields.h"
#include "model/users/user.h"

namespace qb {
namespace {

using Builder = Value (*)(const Value& record);

template <class T> Value build(const Value& record) {
    return make<T>(record);
}

Builder builderFor(DataType type) {
    static constexpr std::pair<DataType, Builder> BUILDERS[] = {
        {DataType::ACCOUNT, build<Account>}, {DataType::USER, build<User>}, {DataType::COMPANY, build<Company>},
        {DataType::PROJECT, build<Project>}, {DataType::TASK, build<Task>}, {DataType::SUB_TASK, build<Subtask>},
        {DataType::COMMENT, build<Comment>}, {DataType::FILE, build<File>}, {DataType::NOTE, build<Note>},
    };
    for (const auto& [built, builder] : BUILDERS)
        if (built == type)
            return builder;
    return nullptr;
}

bool hasChildren(const Value& value) {
    return value.isList() || value.isRecord();
}

/// The records on the way down to the one in hand. The wire can express a record that holds itself.
using Ancestors = std::vector<const void*>;

Value convertBelow(Value value, Ancestors& ancestors) {
    ++Converter::totalCalls;
    if (!hasChildren(value) || contains(ancestors, value.identity()))
        return value;

    ancestors.push_back(value.identity());
    for (std::size_t i = 0; i < value.size(); ++i)
        if (hasChildren(value[i]))
            value.setAt(i, convertBelow(value[i], ancestors));
    for (std::size_t i = 0; i < value.fields().size(); ++i)
        if (const auto& [key, child] = value.fields()[i]; hasChildren(child))
            value.set(key, convertBelow(child, ancestors));
    ancestors.pop_back();

    return value.has("itemType") ? Converter::convertToType(value["itemType"].text(), value) : value;
}

} // namespace

Value Converter::convert(Value value) {
    Ancestors ancestors;
    return convertBelow(std::move(value), ancestors);
}

Value Converter::convertToType(std::string_view itemType, const Value& record) {
    ++convertCalls;
    const Builder builder = builderFor(toDataType(itemType));
    if (!builder || !record.isRecord())
        return record;
    try {
        Value object = builder(record);
        ++convertedCount;
        return object;
    } catch (const MalformedRecord&) {
        return record;
    }
}

void Converter::resetCounters() {
    totalCalls = convertCalls = convertedCount = 0;
}

} // namespace qb
