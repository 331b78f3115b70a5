/*
 * Holds a dynamic value as a variant, in which lists and records are a pointer to a shared
 * `Compound`, so a write through one copy shows in the others. Reads go through `compound()` and
 * fall back to a static empty instance. Writes go through `writable()`, which first turns
 * undefined or null into a compound. List entries without a gap before them lie in `items`, the
 * rest in `fields`, and `setAt()` moves them across as gaps close.
 */
#include "base/value.h"

#include "base/json.h"
#include "base/text.h"

#include <charconv>
#include <ostream>
#include <stdexcept>
#include <unordered_map>

namespace qb {

namespace {

/// Up to this many fields, searching is faster than hashing.
constexpr std::size_t FEW_FIELDS = 32;

// One lasting empty instance per type, so that reads can return a reference where there is
// nothing. `has()` compares addresses with it, which is why a field that holds undefined still
// counts as present.
template <class T> const T& nothing() {
    static const T empty;
    return empty;
}

/// The list index that a key spells, as "12" does and "012" does not.
std::optional<std::size_t> indexIn(std::string_view key) {
    std::uint32_t index = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    // The empty key already fails in `from_chars`, so `key[0]` is read only where it exists. "12a"
    // stops early and "4294967296" exceeds 32 bits, so both stay names.
    const bool canonical = error == std::errc() && end == key.data() + key.size() && (key[0] != '0' || key.size() == 1);
    return canonical ? std::optional<std::size_t>(index) : std::nullopt;
}

} // namespace

// The shared body of a list or a record. A record leaves `items` empty. In a list, `fields` holds
// names and the indexes beyond the first gap.
struct Value::Compound {
    bool isList = false;
    std::vector<Value> items;
    std::vector<Field> fields;
    std::string alias;
    /// Where each field stands; kept only while there are many.
    std::unordered_map<std::string, std::size_t> positions;
    /// Not copied: what is kept beside a value holds for it alone.
    struct Beside {
        std::unique_ptr<Keeping> kept;
        Beside() = default;
        // Copying nothing here lets `clone()` use the default copy of the compound, which the
        // `unique_ptr` would otherwise rule out.
        Beside(const Beside&) {}
        Beside& operator=(const Beside&) { return *this; }
    } beside;

    // The result points into `fields`, so adding or erasing a field can make it stale.
    Field* find(std::string_view key) {
        if (!positions.empty()) {
            const auto position = positions.find(std::string(key));
            return position == positions.end() ? nullptr : &fields[position->second];
        }
        for (Field& field : fields)
            if (field.first == key)
                return &field;
        return nullptr;
    }

    // A known key keeps its place and gets the new value, so no key occurs twice; `operator==`
    // relies on that.
    void put(std::string_view key, Value value) {
        if (Field* field = find(key)) {
            field->second = std::move(value);
            return;
        }
        fields.emplace_back(key, std::move(value));
        indexNewFields();
    }

    void erase(Field& field) {
        fields.erase(fields.begin() + (&field - fields.data()));
        // Later fields have moved down by one, so every position is found anew. With 32 fields or
        // fewer left, the map stays empty and `find()` searches again.
        positions.clear();
        indexNewFields();
    }

    void indexNewFields() {
        // `positions` is either empty or covers the first `positions.size()` fields. The 33rd
        // field therefore indexes all 33, and each one after it only itself.
        if (fields.size() > FEW_FIELDS)
            for (std::size_t position = positions.size(); position < fields.size(); ++position)
                positions[fields[position].first] = position;
    }

    /// Moves the entries that no longer lie beyond a gap into the dense items.
    void closeGap() {
        const std::size_t first = items.size();
        // With items 0 and 1 and fields "3" and "4", setting 2 brings both fields over and leaves
        // five items. The emptied fields stay in place during the loop, so that `positions`
        // remains right for `find()`.
        while (Field* next = fields.empty() ? nullptr : find(std::to_string(items.size())))
            items.push_back(std::move(next->second));
        if (items.size() == first)
            return;
        // For a name, -1 becomes the largest `size_t`, which is never below the item count, so
        // names stay.
        std::erase_if(fields, [this](const Field& field) { return indexIn(field.first).value_or(-1) < items.size(); });
        positions.clear();
        indexNewFields();
    }
};

Value::Value() = default;
Value::Value(std::nullptr_t) : _content(std::in_place_type<std::nullptr_t>) {}
Value::Value(double number) : _content(number) {}
Value::Value(std::string text) : _content(std::move(text)) {}
Value::Value(std::string_view text) : Value(std::string(text)) {}
Value::Value(const char* text) : Value(text ? Value(std::string(text)) : Value(nullptr)) {}
Value::Value(Date date) : _content(date) {}
Value::Value(Bytes bytes) : _content(std::make_shared<const Bytes>(std::move(bytes))) {}

// Starting from null means that a value of kind OBJECT never holds an empty reference, which
// `toString()` counts on.
Value::Value(Ref<Object> object) : Value(nullptr) {
    if (object)
        _content = std::move(object);
}

Value::Value(const Value&) = default;
// The source becomes undefined. A plain move of the variant would leave it a record with an empty
// pointer, which `kind()` would follow.
Value::Value(Value&& other) noexcept : _content(std::exchange(other._content, {})) {}
Value::~Value() = default;

// Both take their content out first, since `value = value["inner"]` destroys what it reads from.
Value& Value::operator=(const Value& other) {
    return *this = Value(other);
}

Value& Value::operator=(Value&& other) noexcept {
    _content = std::exchange(other._content, {});
    return *this;
}

Value Value::flag(bool value) {
    Value flag;
    // Set directly, because the constructor for a bool calls `flag()` and would never end if this
    // used it.
    flag._content = value;
    return flag;
}

Value Value::list(std::initializer_list<Value> items) {
    Value list;
    list.writable(Kind::LIST).items = items;
    return list;
}

Value Value::record(std::initializer_list<Field> fields) {
    Value record;
    Compound& compound = record.writable(Kind::RECORD);
    compound.fields.reserve(fields.size());
    for (const auto& [key, value] : fields)
        compound.put(key, value);
    return record;
}

Value::Compound* Value::compound() const {
    const auto* compound = std::get_if<std::shared_ptr<Compound>>(&_content);
    return compound ? compound->get() : nullptr;
}

// A list also passes where a record is wanted, since it can carry names and an alias; a record
// does not pass for a list. Copies taken while the value was still undefined or null do not follow
// when it gets its compound.
Value::Compound& Value::writable(Kind wanted) {
    if (isNothing())
        _content = std::make_shared<Compound>(Compound{.isList = wanted == Kind::LIST});
    if (!isList() && kind() != wanted)
        throw std::logic_error(wanted == Kind::LIST ? "The value is not a list" : "The value is not a record");
    return *compound();
}

Value::Kind Value::kind() const {
    // In the order of the alternatives of `_content`, whose index picks the entry. Lists and
    // records share one alternative, so `isList` tells them apart.
    static constexpr Kind BY_ALTERNATIVE[] = {Kind::UNDEFINED, Kind::NULL_VALUE, Kind::FLAG,   Kind::NUMBER, Kind::TEXT,
                                              Kind::DATE,      Kind::BYTES,      Kind::RECORD, Kind::OBJECT};
    const Kind kind = BY_ALTERNATIVE[_content.index()];
    return kind == Kind::RECORD && compound()->isList ? Kind::LIST : kind;
}

bool Value::truthy() const {
    // `numberOr()` turns not-a-number into 0, and so into false. Lists, bytes and dates are true
    // even when empty or invalid.
    if (isFlag() || isNumber())
        return numberOr(0) != 0;
    return isText() ? !std::get<std::string>(_content).empty() : !isNothing();
}

bool Value::isSet() const {
    return looselyEquals(1);
}

double Value::toNumber() const {
    switch (kind()) {
    case Kind::NULL_VALUE:
        return 0;
    case Kind::FLAG:
        return std::get<bool>(_content);
    case Kind::NUMBER:
        return std::get<double>(_content);
    case Kind::TEXT:
        return qb::toNumber(std::get<std::string>(_content));
    case Kind::DATE:
        return std::get<Date>(_content).time();
    default:
        return NOT_A_NUMBER;
    }
}

double Value::numberOr(double fallback) const {
    const double number = toNumber();
    // Null needs the separate check, as `toNumber()` makes it 0 and the fallback would be lost.
    return isNothing() || std::isnan(number) ? fallback : number;
}

int Value::toInt() const {
    return qb::toInt(toNumber());
}

Id Value::toId() const {
    return qb::toUint(toNumber());
}

std::int64_t Value::toInt64() const {
    return qb::toInt64(toNumber());
}

std::string Value::text() const {
    return isNothing() ? std::string() : toString();
}

std::string_view Value::heldText() const {
    const auto* text = std::get_if<std::string>(&_content);
    return text ? std::string_view(*text) : std::string_view();
}

std::string Value::toString() const {
    switch (kind()) {
    case Kind::UNDEFINED:
        return "undefined";
    case Kind::NULL_VALUE:
        return "null";
    case Kind::FLAG:
        return concat(truthy());
    case Kind::NUMBER:
        return numberText(toNumber());
    case Kind::TEXT:
        return std::get<std::string>(_content);
    case Kind::DATE:
        return toDate().toUTCText();
    case Kind::BYTES:
        return {bytes().begin(), bytes().end()};
    case Kind::LIST: {
        std::vector<std::string> texts;
        for (const Value& item : items())
            texts.push_back(item.text());
        return join(texts, ",");
    }
    default:
        return concat("[object ", isObject() ? object()->className() : "Object", "]");
    }
}

Date Value::toDate() const {
    return Date(numberOr(NOT_A_NUMBER));
}

const Bytes& Value::bytes() const {
    return isBytes() ? *std::get<std::shared_ptr<const Bytes>>(_content) : nothing<Bytes>();
}

Ref<Object> Value::object() const {
    return isObject() ? std::get<Ref<Object>>(_content) : nullptr;
}

const Value& Value::operator[](std::string_view key) const {
    Compound* content = compound();
    if (!content)
        return nothing<Value>();
    // An index past the dense items falls through to `find()`, since it may stand in `fields`
    // beyond a gap.
    if (const auto index = content->isList ? indexIn(key) : std::nullopt; index && *index < size())
        return content->items[*index];
    const Field* field = content->find(key);
    return field ? field->second : nothing<Value>();
}

bool Value::has(std::string_view key) const {
    return &(*this)[key] != &nothing<Value>();
}

Value& Value::set(std::string_view key, Value value) {
    // Only an existing list reads the key as an index: setting "0" on an undefined value makes a
    // record with a field "0".
    if (const auto index = isList() ? indexIn(key) : std::nullopt)
        return setAt(*index, std::move(value));
    writable(Kind::RECORD).put(key, std::move(value));
    return *this;
}

void Value::remove(std::string_view key) {
    // A dense item becomes undefined instead of being taken out, so the items after it keep their
    // indexes and `size()` stays the same.
    if (const auto index = indexIn(key); index && *index < size())
        setAt(*index, {});
    else if (has(key))
        compound()->erase(*compound()->find(key));
}

Value& Value::reserveFields(std::size_t count) {
    writable(Kind::RECORD).fields.reserve(count);
    return *this;
}

const std::vector<Value::Field>& Value::fields() const {
    return compound() ? compound()->fields : nothing<std::vector<Field>>();
}

std::vector<Value::Field> Value::entries() const {
    std::vector<Field> entries;
    for (const Value& item : items())
        entries.emplace_back(std::to_string(entries.size()), item);
    entries.insert(entries.end(), fields().begin(), fields().end());
    return entries;
}

const std::string& Value::alias() const {
    return compound() ? compound()->alias : nothing<std::string>();
}

void Value::setAlias(std::string alias) {
    writable(Kind::RECORD).alias = std::move(alias);
}

const Value& Value::operator[](std::size_t index) const {
    return index < size() ? items()[index] : (*this)[std::to_string(index)];
}

const std::vector<Value>& Value::items() const {
    return compound() ? compound()->items : nothing<std::vector<Value>>();
}

std::size_t Value::size() const {
    return items().size();
}

// Appends after the dense items: a list with entries 0, 1 and 3 gets the new one at 2, which
// closes the gap.
Value& Value::push(Value item) {
    return setAt(size(), std::move(item));
}

Value& Value::setAt(std::size_t index, Value item) {
    Compound& list = writable(Kind::LIST);
    if (index < list.items.size()) {
        list.items[index] = std::move(item);
    } else if (index > list.items.size()) {
        // Waits under its number until the gap closes, so that setting 1000000 in an empty list
        // adds one field and not a million items.
        list.put(std::to_string(index), std::move(item));
    } else {
        list.items.push_back(std::move(item));
        list.closeGap();
    }
    return *this;
}

Value Value::clone() const {
    if (!compound())
        return *this;
    // Copies one level, whose nested lists and records are still shared until the loops below
    // clone them. The copied `positions` stay valid because the fields keep their order.
    const auto content = std::make_shared<Compound>(*compound());
    for (Value& item : content->items)
        item = item.clone();
    for (auto& [key, value] : content->fields)
        value = value.clone();
    Value copy;
    copy._content = content;
    return copy;
}

// Const, since it changes the shared compound and not this value. The first keeping wins; a later
// one is destroyed with its argument.
void Value::keepBeside(std::unique_ptr<Keeping> keeping) const {
    if (Compound* content = compound(); content && !content->beside.kept)
        content->beside.kept = std::move(keeping);
}

Value::Keeping* Value::kept() const {
    const Compound* content = compound();
    return content ? content->beside.kept.get() : nullptr;
}

const void* Value::identity() const {
    return isObject() ? static_cast<const void*>(object().get()) : compound();
}

bool Value::looselyEquals(const Value& other) const {
    // Settled before numbers are compared, since null reads as 0 and would otherwise equal 0 and
    // false.
    if (isNothing() || other.isNothing())
        return isNothing() && other.isNothing();
    if (identity() || other.identity())
        return identity() == other.identity();
    // Two texts must match exactly; other pairs compare as numbers. Bytes read as not-a-number, so
    // they equal nothing here, not even themselves.
    return isText() && other.isText() ? *this == other : toNumber() == other.toNumber();
}

bool Value::operator==(const Value& other) const {
    if (kind() != other.kind())
        return false;
    // The variant holds bytes by pointer, so comparing `_content` would tell apart equal bytes
    // from two sources.
    if (isBytes())
        return bytes() == other.bytes();
    if (!compound())
        return _content == other._content;
    const auto isInOther = [&](const Field& field) {
        // Without `has()`, a field that holds undefined would match one that the other value
        // lacks.
        return other.has(field.first) && other[field.first] == field.second;
    };
    // Keys are unique, so equal counts make looking from one side enough. The alias does not
    // count.
    return items() == other.items() && fields().size() == other.fields().size() &&
           std::all_of(fields().begin(), fields().end(), isInOther);
}

std::ostream& operator<<(std::ostream& stream, const Value& value) {
    return stream << (value.isText() || value.isList() || value.isRecord() ? toJson(value) : value.toString());
}

} // namespace qb
