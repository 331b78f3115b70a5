/*
 * Reads an arrow from a record or a relayed line of text, and writes it back in both forms. The
 * text reader only collects values into a record and leaves the rest to the constructor, so both
 * ways in share its rules for missing values. An arrow holds no colour of its own: it is looked up
 * through the creator on each call.
 */
#include "model/media/arrow_item_vo.h"

#include "base/text.h"
#include "model/users/user.h"

#include <cmath>

namespace qb {
namespace {

double numberAfter(std::string_view line, std::string_view key) {
    const std::size_t found = line.find(concat(key, ":"));
    if (found == std::string_view::npos)
        return 0;
    const std::string_view rest = line.substr(found + key.size() + 1);
    return toNumber(rest.substr(0, rest.find(',')));
}

/// A missing coordinate reads as 0; one that is not a number stays so, and keeps the arrow from being painted.
double coordinate(const Value& value) {
    return value.isNothing() ? 0 : value.toNumber();
}

} // namespace

// `date` wins over `created` where a record has both.
ArrowItemVO::ArrowItemVO(const Value& record)
    : id(record["id"].toId()), x1(coordinate(record["x1"])), y1(coordinate(record["y1"])), x2(coordinate(record["x2"])),
      y2(coordinate(record["y2"])), creator(record["creator"].as<User>()),
      created(record[record.has("date") ? "date" : "created"].toNumber()) {}

Color ArrowItemVO::color() const {
    return creator ? creator->color() : 0;
}

bool ArrowItemVO::isPaintable() const {
    return std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
}

Value ArrowItemVO::toObject() const {
    return Value::record(
        {{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}, {"id", id}, {"color", color()}, {"date", created}});
}

// The comma before the closing brace ends the last value for `numberAfter`, which reads up to the
// next comma.
std::string ArrowItemVO::toGoodString() const {
    return concat("ARROW CHANGE: { x1:", x1, ", y1:", y1, ", x2:", x2, ", y2:", y2, ", id:", id, ", color:", color(),
                  ", creatorId:", creator ? creator->id : 0, ", created:", created, ",}");
}

// With "x1:12.7, y1:5," the arrow gets x1 = 12 and y1 = 5. The creator is rebuilt from just an id
// and a colour, so that `color()` has something to answer with.
Ref<ArrowItemVO> ArrowItemVO::goodStringToArrow(std::string_view line) {
    Value record = Value::record({{"created", numberAfter(line, "created")}});
    for (const char* key : {"x1", "y1", "x2", "y2", "id"})
        record.set(key, toInt(numberAfter(line, key)));
    record.set("creator", User::bare(toUint(numberAfter(line, "creatorId")), toUint(numberAfter(line, "color"))));
    return make<ArrowItemVO>(record);
}

} // namespace qb
