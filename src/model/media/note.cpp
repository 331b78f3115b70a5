#include "model/media/note.h"

#include "base/pattern.h"
#include "base/text.h"
#include "model/record_fields.h"
#include "model/users/user.h"

namespace qb {
namespace {

double nonZeroOr(const Value& value, double fallback) {
    const double number = value.numberOr(0);
    return number != 0 ? number : fallback;
}

} // namespace

Note::Note(const Value& record)
    : id(record["id"].toId()), creator(objectField<User>(record, "creator")), color(record["color"].toUint()),
      name(record["name"].text()), fontSize(nonZeroOr(record["font_size"], DEFAULT_FONT_SIZE)),
      x(record["x"].numberOr(0)), y(record["y"].numberOr(0)), width(nonZeroOr(record["width"], DEFAULT_SIDE)),
      height(nonZeroOr(record["height"], DEFAULT_SIDE)), created(record["date"].toNumber()) {}

Value Note::toObject() const {
    return Value::record({{"x", x},
                          {"y", y},
                          {"fontSize", fontSize},
                          {"name", name},
                          {"id", id},
                          {"color", color},
                          {"width", width},
                          {"height", height},
                          {"date", created}});
}

std::string Note::toGoodString() const {
    return concat("NOTE CHANGE: { x:", x, ", y:", y, ", fontSize:", fontSize, ", name:", name, ", id:", id,
                  ", color:", creator->color(), ", width:", width, ", height:", height, ", creatorId:", creator->id,
                  ", }");
}

Ref<Note> Note::goodStringToNote(std::string_view line) {
    // The text is not escaped, so it is whatever lies between the first three fields and the last five.
    static const Pattern LINE(R"((?s)x:([^,]*), y:([^,]*), fontSize:([^,]*), name:(.*))"
                              R"(, id:([^,]*), color:([^,]*), width:([^,]*), height:([^,]*), creatorId:([^,}]*))");
    const auto found = LINE.find(line);
    if (!found)
        return {};

    const Pattern::Match& field = *found;
    const Ref<User> creator = User::bare(toUint(toNumber(field[9])), toUint(toNumber(field[6])));
    return make<Note>(Value::record({{"x", field[1]},
                                     {"y", field[2]},
                                     {"font_size", field[3]},
                                     {"name", field[4]},
                                     {"id", field[5]},
                                     {"width", field[7]},
                                     {"height", field[8]},
                                     {"creator", creator}}));
}

} // namespace qb
