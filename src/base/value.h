#pragma once

#include "base/date.h"
#include "base/ref.h"

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qb {

using Id = std::uint32_t;
using Bytes = std::vector<std::uint8_t>;

/// The dynamic value of the wire. Reading never throws: what is absent, or of another kind, is undefined.
///
/// Copies of a list or record share it; `clone()` does not. A list has dense `items()`, and keeps what lies beyond a
/// gap or under a name in `fields()`, as AMF does. A value that holds no `Object` may be used on any thread.
class Value {
public:
    enum class Kind { UNDEFINED, NULL_VALUE, FLAG, NUMBER, TEXT, DATE, BYTES, LIST, RECORD, OBJECT };
    using Field = std::pair<std::string, Value>;

    Value();
    Value(std::nullptr_t);
    Value(double number);
    Value(std::string text);
    Value(std::string_view text);
    Value(const char* text);
    Value(Date date);
    Value(Bytes bytes);
    /// An empty reference gives null.
    Value(Ref<Object> object);
    template <class T> Value(const Ref<T>& object) : Value(Ref<Object>(object.object())) {}
    template <class T>
    requires std::is_arithmetic_v<T> Value(T number) : Value(static_cast<double>(number)) {
        if constexpr (std::is_same_v<T, bool>)
            *this = flag(number);
    }
    /// No value gives null.
    template <class T> Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value(nullptr)) {}
    template <class T> Value(const std::vector<T>& values) : Value(list()) {
        for (const T& value : values)
            push(value);
    }

    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    static Value list(std::initializer_list<Value> items = {});
    static Value record(std::initializer_list<Field> fields = {});

    Kind kind() const;
    bool isUndefined() const { return kind() == Kind::UNDEFINED; }
    bool isNull() const { return kind() == Kind::NULL_VALUE; }
    /// Undefined or null.
    bool isNothing() const { return isUndefined() || isNull(); }
    bool isFlag() const { return kind() == Kind::FLAG; }
    bool isNumber() const { return kind() == Kind::NUMBER; }
    bool isText() const { return kind() == Kind::TEXT; }
    bool isDate() const { return kind() == Kind::DATE; }
    bool isBytes() const { return kind() == Kind::BYTES; }
    bool isList() const { return kind() == Kind::LIST; }
    bool isRecord() const { return kind() == Kind::RECORD; }
    bool isObject() const { return kind() == Kind::OBJECT; }

    /// False for undefined, null, false, 0, not-a-number and the empty text. The text "0" is true.
    bool truthy() const;
    /// For flags that may come as text: true for true, 1 and "1" only.
    bool isSet() const;
    /// Undefined and unreadable text give not-a-number; null and the empty text give 0; a date gives its time.
    double toNumber() const;
    /// The number, or `fallback` for undefined, null and not-a-number.
    double numberOr(double fallback) const;
    /// Whole numbers; not-a-number gives 0. The 32-bit forms wrap, the 64-bit one saturates.
    int toInt() const;
    Id toId() const;
    std::uint32_t toUint() const { return toId(); }
    std::int64_t toInt64() const;
    /// The text form; empty for undefined and null. A list joins its items with commas.
    std::string text() const;
    /// The text that a text value holds, without a copy; empty for every other kind.
    std::string_view heldText() const;
    /// Like `text()`, but spelling out "undefined" and "null".
    std::string toString() const;
    /// A date, or a count of milliseconds; invalid for undefined and null.
    Date toDate() const;
    const Bytes& bytes() const;

    /// The value object that this holds, when it is a `T`.
    template <class T> Ref<T> as() const { return object().template as<T>(); }
    /// Those items of a list that are a `T`.
    template <class T> std::vector<Ref<T>> listOf() const {
        std::vector<Ref<T>> found;
        for (const Value& item : items())
            if (Ref<T> object = item.as<T>())
                found.push_back(std::move(object));
        return found;
    }
    Ref<Object> object() const;

    /// A field of a record, or a list's entry under that name or index.
    const Value& operator[](std::string_view key) const;
    bool has(std::string_view key) const;
    /// Undefined and null first become a record. Throws for any other kind than record or list.
    Value& set(std::string_view key, Value value);
    void remove(std::string_view key);
    /// Room for this many fields in all, so that those set one by one up to it take no more blocks. Undefined and null
    /// first become a record.
    Value& reserveFields(std::size_t count);
    /// In the order in which they were first set.
    const std::vector<Field>& fields() const;
    /// Items under their index, then fields: everything that a list or record holds.
    std::vector<Field> entries() const;
    /// The class alias of a typed record on the wire; usually empty.
    const std::string& alias() const;
    void setAlias(std::string alias);

    const Value& operator[](std::size_t index) const;
    const std::vector<Value>& items() const;
    /// The number of `items()`.
    std::size_t size() const;
    /// Undefined and null first become a list. Throws for any other kind than list.
    Value& push(Value item);
    Value& setAt(std::size_t index, Value item);

    /// A deep copy; value objects stay shared.
    Value clone() const;
    /// The same for all copies of one list, record or object, and null for other kinds.
    const void* identity() const;

    /// What a list or record keeps beside itself once it no longer changes, for as long as it lives: such as the
    /// encodings that writers have made of it. Its copies share it; a clone keeps nothing.
    class Keeping {
    public:
        virtual ~Keeping() = default;
    };
    /// Once, before the value is shared among threads; a value of another kind, or one that keeps something already,
    /// ignores it.
    void keepBeside(std::unique_ptr<Keeping> keeping) const;
    /// Null where nothing is kept.
    Keeping* kept() const;

    /// Equality across kinds: 15 equals "15", true equals 1, null equals undefined. Lists and records by identity.
    bool looselyEquals(const Value& other) const;
    /// Same kind and same content, all the way down; the order of fields does not count.
    bool operator==(const Value& other) const;

private:
    struct Compound;

    static Value flag(bool value);
    Compound* compound() const;
    Compound& writable(Kind kind);

    std::variant<std::monostate, std::nullptr_t, bool, double, std::string, Date, std::shared_ptr<const Bytes>,
                 std::shared_ptr<Compound>, Ref<Object>>
        _content;
};

std::ostream& operator<<(std::ostream& stream, const Value& value);

} // namespace qb
