#pragma once

#include "wire/amf_budget.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>

/// AMF3. Whatever is malformed, cyclic, too deep or too large throws `WireError`, in both directions.
namespace qb {

Bytes encodeAmf3(const Value& value);
Value decodeAmf3(ByteView bytes);

/// Enters a list's named and sparse entries, in a time that their order on the wire cannot blow up.
void fillList(Value& list, std::vector<Value::Field> entries);

/// Reads values that share their reference tables. XML reads as text, vectors as lists, dictionaries as records.
class Amf3Reader {
public:
    Amf3Reader(ByteReader& input, AmfBudget& budget) : _input(input), _budget(budget) {}

    Value read();

private:
    struct Traits {
        std::string alias;
        std::vector<std::string> members;
        bool dynamic = false;
    };

    std::uint32_t readU29();
    std::string readText();
    Value readInline(std::uint8_t marker, std::uint32_t header);
    Value readList(std::uint32_t count);
    Value readRecord(std::uint32_t header);
    Value readVector(std::uint8_t marker, std::uint32_t count);
    Value readDictionary(std::uint32_t count);
    std::shared_ptr<const Traits> readTraits(std::uint32_t header);
    std::vector<Value::Field> readNamedValues();

    ByteReader& _input;
    AmfBudget& _budget;
    AmfBudget::Table _objects;
    std::vector<std::string_view> _texts;
    std::vector<std::shared_ptr<const Traits>> _traits;
};

/// The texts that a writer has written, each with its reference number in the order written. Open addressing over
/// one array, since a map of nodes spent more on its nodes and on finding them than on the texts.
class TextTable {
public:
    /// The number of a text written before, with false; or else the next number, taken for it, with true.
    std::pair<std::size_t, bool> enter(std::string_view text);
    /// The number of a text written before; `hash` is its `hashOf`.
    std::optional<std::size_t> find(std::string_view text, std::size_t hash) const;
    std::optional<std::size_t> find(std::string_view text) const { return find(text, hashOf(text)); }
    /// Knows a text by a number taken already, unless it knows it by another.
    void enterAt(std::string_view text, std::size_t hash, std::size_t number);
    void enterAt(std::string_view text, std::size_t number) { enterAt(text, hashOf(text), number); }
    /// Takes numbers for texts that the reader's table holds but this one does not know.
    void skip(std::size_t count) { _next += count; }
    /// The number that the next text takes.
    std::size_t next() const { return _next; }

    static std::size_t hashOf(std::string_view text);

private:
    static constexpr std::size_t FREE = SIZE_MAX;
    struct Slot {
        std::size_t hash = 0;
        std::string_view text;
        std::size_t number = FREE;
    };

    void grow();
    /// Where the text is, or the free slot where it would go.
    std::size_t slotOf(std::string_view text, std::size_t hash) const;

    std::vector<Slot> _slots;
    std::size_t _count = 0;
    std::size_t _next = 0;
};

/// The lists and records that a writer has written, by identity, each with the place of its entry among those written.
/// Open addressing over one array, as for the texts: a map of nodes took a block of its own for every list and record
/// of every answer.
class CompoundTable {
public:
    /// The place of a value entered before, with false; or else `place`, taken for it, with true.
    std::pair<std::size_t, bool> enter(const void* identity, std::size_t place);

private:
    struct Slot {
        const void* identity = nullptr;
        std::size_t place = 0;
    };

    void grow();
    std::size_t slotOf(const void* identity) const;

    std::vector<Slot> _slots;
    std::size_t _count = 0;
};

/// How many entries a reader's three tables of references hold at one point of its input.
struct Amf3Tables {
    std::size_t texts = 0;
    std::size_t traits = 0;
    std::size_t objects = 0;

    bool operator==(const Amf3Tables&) const = default;
};

/// A reference of a value encoded apart to an entry that it adds itself: where its number lies in the bytes, and the
/// entry's place among those that the value adds, so that a writer that meets the value at other sizes of the reader's
/// tables numbers it from there.
struct Amf3Reference {
    enum class Table : std::uint8_t { Texts, Traits, Objects };

    std::uint32_t offset = 0;
    std::uint32_t entry = 0;
    std::uint8_t length = 0;
    Table table = Table::Texts;
};

class Amf3Pieces;

/// The names of the fields of a value that keeps `Amf3Pieces`, each with its `TextTable::hashOf`: one list for all the
/// values whose names are the same texts in the same order, so that a writer knows the names of one member's record
/// for those of the next by their address, where it compared them text by text. Safe on any thread.
struct Amf3Names {
    std::vector<std::string> texts;
    std::vector<std::size_t> hashes;

    /// The list of these names that is in use, or a new one.
    static std::shared_ptr<const Amf3Names> of(const std::vector<std::string_view>& names);
};

/// Writes values that share their reference tables. The tables refer to the texts inside the values written, which
/// the writer holds; a text written on its own is copied.
///
/// A list or record that keeps `Amf3Pieces` is written as a piece: its bytes as they were encoded apart, for the
/// numbers of the names of its fields in the reader's table, or encoded apart now and kept for the next writer that
/// meets it so. An encoding made at other sizes of the reader's tables has its references to its own entries
/// renumbered from the writer's sizes, and is kept so too. Its texts, traits and values enter the reader's tables, so
/// the writer counts them in; of them it knows only the names of the piece's fields, which the piece refers to where
/// the writer knows them, and writes whole, for the writer to refer to later, where it does not. It refers to nothing
/// else inside the piece but to the piece itself, should it meet it again: what else the rest of the output shares with
/// a piece it writes again.
class Amf3Writer {
public:
    explicit Amf3Writer(Bytes& target) : _output(target) {}

    void write(const Value& value);

private:
    struct Written {
        /// Held so that no later value can take over its address.
        Value value;
        std::size_t index;
        bool complete = false;
    };

    /// Encodes a piece apart, for a reader whose tables hold `at`, the names that the writer knows among them
    /// included: plainly, since a piece holds no pieces of its own. Notes its references to the entries from `at` on.
    Amf3Writer(Bytes& target, const Amf3Tables& at, std::vector<Amf3Reference>& references);

    Amf3Tables tables() const { return {_texts.next(), _traitCount, _objectCount}; }
    void writeU29(std::size_t number);
    /// A reference to the `number`th entry of `table`.
    void writeReference(Amf3Reference::Table table, std::size_t number);
    void writeNumber(double number);
    void writeText(std::string_view text);
    void writeCompound(const Value& value, bool isList);
    void writePiece(const Value& value, bool isList, Amf3Pieces& pieces);
    void writeTraits(const std::string& alias);
    void writeNamedValues(const Value& value);
    /// For each of the piece's names, its number in the reader's table, or `Amf3Pieces::UNKNOWN`.
    const std::vector<std::size_t>& numbersOf(const Amf3Pieces& pieces);

    /// The numbers of the names of pieces met before, for the pieces met next with the same names, as the records of
    /// one list mostly are: a lookup of each name of each piece took a quarter to a third of the pieces' time.
    struct KnownNames {
        const Amf3Names* names = nullptr;
        std::vector<std::size_t> numbers;
    };
    static constexpr std::size_t MOST_KNOWN_NAMES = 4;

    ByteWriter _output;
    TextTable _texts;
    std::unordered_map<std::string_view, std::size_t> _traits;
    /// The number of the traits of records without an alias, nearly all of them, once written.
    std::optional<std::size_t> _plainTraits;
    std::size_t _traitCount = 0;
    /// Texts written outside any list or record, which no held value keeps.
    std::deque<std::string> _ownTexts;
    /// In the order written; `_compounds` gives each one's place.
    std::vector<Written> _written;
    CompoundTable _compounds;
    std::size_t _objectCount = 0;
    int _depth = 0;
    /// The most levels that the output has reached below its top.
    int _deepest = 0;
    bool _writesPieces = true;
    /// While a piece is encoded apart, where its references to its own entries lie, and the sizes that they start at.
    std::vector<Amf3Reference>* _references = nullptr;
    Amf3Tables _start;
    std::vector<KnownNames> _knownNames;
    std::size_t _nextKnownNames = 0;
};

} // namespace qb
