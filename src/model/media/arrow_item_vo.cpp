#include "model/media/arrow_item_vo.h"

#include "base/text.h"
#include "model/users/user.h"

namespace qb {
namespace {

double numberAfter(std::string_view line, std::string_view key) {
    const std::size_t found = line.find(concat(key, ":"));
    if (found == std::string_view::npos)
        return 0;
    const std::string_view rest = line.substr(found + key.size() + 1);
    return toNumber(rest.substr(0, rest.find(',')));
}

} // namespace

ArrowItemVO::ArrowItemVO(const Value& record)
    : id(record["id"].toId()), x1(record["x1"].numberOr(0)), y1(record["y1"].numberOr(0)), x2(record["x2"].numberOr(0)),
      y2(record["y2"].numberOr(0)), creator(record["creator"].as<User>()),
      created(record[record.has("date") ? "date" : "created"].toNumber()) {}

Color ArrowItemVO::color() const {
    return creator ? creator->color() : 0;
}

Value ArrowItemVO::toObject() const {
    return Value::record(
        {{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}, {"id", id}, {"color", color()}, {"date", created}});
}

std::string ArrowItemVO::toGoodString() const {
    return concat("ARROW CHANGE: { x1:", x1, ", y1:", y1, ", x2:", x2, ", y2:", y2, ", id:", id, ", color:", color(),
                  ", creatorId:", creator ? creator->id : 0, ", created:", created, ",}");
}

Ref<ArrowItemVO> ArrowItemVO::goodStringToArrow(std::string_view line) {
    Value record = Value::record({{"created", numberAfter(line, "created")}});
    for (const char* key : {"x1", "y1", "x2", "y2", "id"})
        record.set(key, toInt(numberAfter(line, key)));
    record.set("creator", User::bare(toUint(numberAfter(line, "creatorId")), toUint(numberAfter(line, "color"))));
    return make<ArrowItemVO>(record);
}

} // namespace qb
