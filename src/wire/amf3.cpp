#include "wire/amf3.h"

#include "wire/amf3_pieces.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <random>
#include <typeinfo>

namespace qb {

namespace {

enum Marker : std::uint8_t {
    UNDEFINED,
    NULL_VALUE,
    FALSE_VALUE,
    TRUE_VALUE,
    INTEGER,
    DOUBLE,
    STRING,
    XML_DOCUMENT,
    DATE,
    ARRAY,
    OBJECT,
    XML,
    BYTE_ARRAY,
    INT_VECTOR,
    UINT_VECTOR,
    DOUBLE_VECTOR,
    OBJECT_VECTOR,
    DICTIONARY
};

constexpr std::uint32_t U29_MASK = (1u << 29) - 1;
constexpr double INTEGER_LIMIT = 1 << 28;

/// The lowest bit of a header tells a value that follows from a reference; the same goes for traits, one bit higher.
constexpr std::uint32_t INLINE = 1;
constexpr std::uint32_t EXTERNALIZED = 2;
constexpr std::uint32_t DYNAMIC = 4;

/// Drawn once a process, so that nobody who picks the texts of an answer can know which of them share a slot.
struct HashKey {
    std::uint64_t seed;
    std::uint64_t factor;
};

const HashKey& hashKey() {
    static const HashKey key = [] {
        std::random_device random;
        const auto draw = [&] { return std::uint64_t{random()} << 32 | random(); };
        return HashKey{.seed = draw(), .factor = draw() | 1};
    }();
    return key;
}

/// Both halves of the product folded together: unlike a product alone, no word can be chosen to undo what the words
/// before it made.
std::uint64_t fold(std::uint64_t value, std::uint64_t factor) {
    const unsigned __int128 product = static_cast<unsigned __int128>(value) * factor;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

void writeU29To(ByteWriter& output, std::size_t number) {
    if (number < 0x80)
        return output.u8(static_cast<std::uint8_t>(number));
    if (number > U29_MASK)
        throw WireError("a value is too large");
    const int lastBits = number >= 1u << 21 ? 8 : 7;
    const std::size_t high = number >> lastBits;
    for (int shift = 14; shift >= 0; shift -= 7)
        if (lastBits == 8 || high >> shift != 0)
            output.u8(static_cast<std::uint8_t>(high >> shift | 0x80));
    output.u8(static_cast<std::uint8_t>(number & ((1u << lastBits) - 1)));
}

/// How many entries that table of the reader's holds.
std::size_t entriesIn(const Amf3Tables& tables, Amf3Reference::Table table) {
    return table == Amf3Reference::Table::Texts    ? tables.texts
           : table == Amf3Reference::Table::Traits ? tables.traits
                                                   : tables.objects;
}

/// A reference to the `number`th entry of that table: a text's and a value's take one bit below the number, a
/// trait's two, the lower of them set.
std::size_t referenceTo(Amf3Reference::Table table, std::size_t number) {
    return table == Amf3Reference::Table::Traits ? number << 2 | INLINE : number << 1;
}

// The same piece for a writer whose tables hold `at`: its bytes with its references to its own entries numbered from
// there, and where those lie now.
Amf3Pieces::Piece movedTo(const Amf3Pieces::Piece& piece, const Amf3Tables& at) {
    Amf3Pieces::Piece moved{.at = at,
                            .numbers = piece.numbers,
                            .namesWritten = piece.namesWritten,
                            .adds = piece.adds,
                            .height = piece.height,
                            .references = piece.references};
    moved.bytes.reserve(piece.bytes.size() + piece.references.size());
    ByteWriter output(moved.bytes);
    const ByteView from = piece.bytes;
    std::size_t done = 0;
    for (Amf3Reference& reference : moved.references) {
        output.append(from.subspan(done, reference.offset - done));
        done = reference.offset + reference.length;
        reference.offset = static_cast<std::uint32_t>(output.size());
        writeU29To(output, referenceTo(reference.table, entriesIn(at, reference.table) + reference.entry));
        reference.length = static_cast<std::uint8_t>(output.size() - reference.offset);
    }
    output.append(from.subspan(done));
    moved.bytes.shrink_to_fit();
    return moved;
}

} // namespace

// Eight bytes at a time, the last word overlapping the one before it, each folded in under the process's key: the
// library's hash of a text took an eighth of the time to encode an answer, whose names and texts are mostly shorter
// than 16 bytes, and a hash without a key let the users who write an answer's texts give thousands of them one slot.
std::size_t TextTable::hashOf(std::string_view text) {
    const HashKey& key = hashKey();
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    const auto word = [&](std::size_t at) {
        std::uint64_t value = 0;
        std::memcpy(&value, bytes + at, 8);
        return value;
    };
    const auto half = [&](std::size_t at) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes + at, 4);
        return std::uint64_t{value};
    };
    std::uint64_t hash = key.seed ^ size;
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 <= size; at += 8)
            hash = fold(hash ^ word(at), key.factor);
        if (size % 8 != 0)
            hash = fold(hash ^ word(size - 8), key.factor);
    } else if (size >= 4) {
        hash = fold(hash ^ (half(0) | half(size - 4) << 32), key.factor);
    } else if (size > 0) {
        const auto byte = [&](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(bytes[at])}; };
        hash = fold(hash ^ (byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16), key.factor);
    }
    return static_cast<std::size_t>(hash);
}

Bytes encodeAmf3(const Value& value) {
    Bytes bytes;
    Amf3Writer(bytes).write(value);
    return bytes;
}

Value decodeAmf3(ByteView bytes) {
    ByteReader input(bytes);
    AmfBudget budget(bytes.size());
    return Amf3Reader(input, budget).read();
}

void fillList(Value& list, std::vector<Value::Field> entries) {
    // Each entry that closes a gap makes a list look through all of its fields; rising indices never close one.
    const auto isIndex = [](const Value::Field& entry) {
        return entry.first.find_first_not_of("0123456789") == std::string::npos;
    };
    const auto names = std::stable_partition(entries.begin(), entries.end(), isIndex);
    std::stable_sort(entries.begin(), names, [](const Value::Field& a, const Value::Field& b) {
        return a.first.size() != b.first.size() ? a.first.size() < b.first.size() : a.first < b.first;
    });
    for (auto& [key, value] : entries)
        list.set(key, std::move(value));
}

Value Amf3Reader::read() {
    _budget.chargeValue();
    const std::uint8_t marker = _input.u8();
    switch (marker) {
    case UNDEFINED:
        return {};
    case NULL_VALUE:
        return nullptr;
    case FALSE_VALUE:
        return false;
    case TRUE_VALUE:
        return true;
    case INTEGER:
        return static_cast<std::int32_t>(readU29() << 3) >> 3;
    case DOUBLE:
        return _input.f64();
    case STRING:
        return readText();
    }
    if (marker > DICTIONARY)
        throw WireError("unknown AMF3 type");
    const std::uint32_t header = readU29();
    if (!(header & INLINE))
        return _budget.refer(_objects, header >> 1);
    return _budget.define(_objects, [&] { return readInline(marker, header >> 1); });
}

std::uint32_t Amf3Reader::readU29() {
    std::uint32_t number = 0;
    for (int count = 0; count < 3; ++count) {
        const std::uint8_t byte = _input.u8();
        number = number << 7 | (byte & 0x7F);
        if (byte < 0x80)
            return number;
    }
    return number << 8 | _input.u8();
}

std::string Amf3Reader::readText() {
    const std::uint32_t header = readU29();
    if (!(header & INLINE)) {
        if (header >> 1 >= _texts.size())
            throw WireError("a reference points at no text");
        return _budget.chargeText(_texts[header >> 1]);
    }
    const std::string_view text = asText(_input.take(header >> 1));
    if (!text.empty())
        _texts.push_back(text);
    return _budget.chargeText(text);
}

Value Amf3Reader::readInline(std::uint8_t marker, std::uint32_t header) {
    switch (marker) {
    case XML:
    case XML_DOCUMENT:
        return _budget.chargeText(asText(_input.take(header)));
    case DATE:
        return Date(_input.f64());
    case ARRAY:
        return readList(header);
    case OBJECT:
        return readRecord(header);
    case DICTIONARY:
        return readDictionary(header);
    case BYTE_ARRAY: {
        const std::string content = _budget.chargeText(asText(_input.take(header)));
        return Bytes(content.begin(), content.end());
    }
    default:
        return readVector(marker, header);
    }
}

Value Amf3Reader::readList(std::uint32_t count) {
    std::vector<Value::Field> named = readNamedValues();
    Value list = Value::list();
    while (count-- > 0)
        list.push(read());
    fillList(list, std::move(named));
    return list;
}

Value Amf3Reader::readRecord(std::uint32_t header) {
    const auto traits = readTraits(header);
    Value record = Value::record();
    record.setAlias(_budget.chargeText(traits->alias));
    for (const std::string& member : traits->members)
        record.set(_budget.chargeText(member), read());
    if (traits->dynamic)
        for (auto& [key, value] : readNamedValues())
            record.set(key, std::move(value));
    return record;
}

Value Amf3Reader::readVector(std::uint8_t marker, std::uint32_t count) {
    _input.u8(); // whether its length is fixed
    if (marker == OBJECT_VECTOR)
        readText(); // the items' class
    Value list = Value::list();
    while (count-- > 0) {
        _budget.chargeValue();
        switch (marker) {
        case INT_VECTOR:
            list.push(static_cast<std::int32_t>(_input.u32()));
            break;
        case UINT_VECTOR:
            list.push(_input.u32());
            break;
        case DOUBLE_VECTOR:
            list.push(_input.f64());
            break;
        default:
            list.push(read());
        }
    }
    return list;
}

Value Amf3Reader::readDictionary(std::uint32_t count) {
    _input.u8(); // whether its keys are weak
    Value record = Value::record();
    while (count-- > 0) {
        const std::string key = read().toString();
        record.set(key, read());
    }
    return record;
}

std::shared_ptr<const Amf3Reader::Traits> Amf3Reader::readTraits(std::uint32_t header) {
    if (!(header & INLINE)) {
        if (header >> 1 >= _traits.size())
            throw WireError("a reference points at no traits");
        return _traits[header >> 1];
    }
    if (header & EXTERNALIZED)
        throw WireError("an object has an encoding of its own");
    Traits traits{.alias = readText(), .dynamic = (header & DYNAMIC) != 0};
    for (std::uint32_t count = header >> 3; count > 0; --count) {
        _budget.chargeValue();
        traits.members.push_back(readText());
    }
    return _traits.emplace_back(std::make_shared<Traits>(std::move(traits)));
}

std::vector<Value::Field> Amf3Reader::readNamedValues() {
    std::vector<Value::Field> fields;
    for (std::string key = readText(); !key.empty(); key = readText())
        fields.emplace_back(std::move(key), read());
    return fields;
}

std::size_t TextTable::slotOf(std::string_view text, std::size_t hash) const {
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        if (const Slot& slot = _slots[at]; slot.number == FREE || (slot.hash == hash && slot.text == text))
            return at;
    }
}

std::pair<std::size_t, bool> TextTable::enter(std::string_view text) {
    if ((_count + 1) * 2 > _slots.size())
        grow();
    const std::size_t hash = hashOf(text);
    Slot& slot = _slots[slotOf(text, hash)];
    if (slot.number != FREE)
        return {slot.number, false};
    slot = {hash, text, _next};
    ++_count;
    return {_next++, true};
}

std::optional<std::size_t> TextTable::find(std::string_view text, std::size_t hash) const {
    if (_slots.empty())
        return std::nullopt;
    const Slot& slot = _slots[slotOf(text, hash)];
    return slot.number == FREE ? std::nullopt : std::optional<std::size_t>(slot.number);
}

void TextTable::enterAt(std::string_view text, std::size_t hash, std::size_t number) {
    if ((_count + 1) * 2 > _slots.size())
        grow();
    if (Slot& slot = _slots[slotOf(text, hash)]; slot.number == FREE) {
        slot = {hash, text, number};
        ++_count;
    }
}

void TextTable::grow() {
    std::vector<Slot> old(std::max<std::size_t>(64, _slots.size() * 2));
    old.swap(_slots);
    const std::size_t mask = _slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.number == FREE)
            continue;
        std::size_t at = slot.hash & mask;
        while (_slots[at].number != FREE)
            at = (at + 1) & mask;
        _slots[at] = slot;
    }
}

// Aligned addresses end in the same bits: the multiplication carries those in which they differ up into its high half,
// which picks the slot.
std::size_t CompoundTable::slotOf(const void* identity) const {
    constexpr std::uint64_t SPREAD = 0x9E3779B97F4A7C15;
    const std::size_t mask = _slots.size() - 1;
    const std::uint64_t mixed = reinterpret_cast<std::uintptr_t>(identity) * SPREAD;
    for (std::size_t at = static_cast<std::size_t>(mixed >> 32) & mask;; at = (at + 1) & mask) {
        if (const Slot& slot = _slots[at]; !slot.identity || slot.identity == identity)
            return at;
    }
}

std::pair<std::size_t, bool> CompoundTable::enter(const void* identity, std::size_t place) {
    if ((_count + 1) * 2 > _slots.size())
        grow();
    Slot& slot = _slots[slotOf(identity)];
    if (slot.identity)
        return {slot.place, false};
    slot = {identity, place};
    ++_count;
    return {place, true};
}

void CompoundTable::grow() {
    std::vector<Slot> old(std::max<std::size_t>(64, _slots.size() * 2));
    old.swap(_slots);
    for (const Slot& slot : old)
        if (slot.identity)
            _slots[slotOf(slot.identity)] = slot;
}

// A value whose room cannot hold a piece of no bytes is written plainly, not encoded apart at every meeting for
// nothing.
void Amf3Pieces::offer(const Value& value, std::size_t room, const Value* like) {
    if (!value.isList() && !value.isRecord())
        return;
    const auto* likePieces = like ? dynamic_cast<const Amf3Pieces*>(like->kept()) : nullptr;
    auto pieces =
        likePieces ? std::make_unique<Amf3Pieces>(likePieces->_names, room) : std::make_unique<Amf3Pieces>(value, room);
    if (pieces->_room >= sizeof(Piece) + pieces->_names->texts.size() * sizeof(std::size_t))
        value.keepBeside(std::move(pieces));
}

// The walk ends once it has all the names that it looks up; the names met, and the lists and records walked, are
// tables of open addressing, where sets of nodes took a block for every list and record of a thread of comments.
Amf3Pieces::Amf3Pieces(const Value& value, std::size_t room) {
    std::vector<std::string_view> names;
    TextTable met;
    CompoundTable walked;
    const auto walk = [&](const auto& self, const Value& at) -> void {
        if (names.size() >= MOST_NAMES || !walked.enter(at.identity(), 0).second)
            return;
        for (const auto& [name, field] : at.fields()) {
            if (!name.empty() && names.size() < MOST_NAMES && met.enter(name).second)
                names.push_back(name);
            if (field.identity())
                self(self, field);
        }
        for (const Value& item : at.items()) {
            if (item.identity())
                self(self, item);
        }
    };
    walk(walk, value);
    _names = Amf3Names::of(names);
    _room = room - std::min(room, namesBytes());
}

Amf3Pieces::Amf3Pieces(std::shared_ptr<const Amf3Names> names, std::size_t room) : _names(std::move(names)) {
    _room = room - std::min(room, namesBytes());
}

namespace {

/// The lists of names in use, by their texts' hashes. Never destroyed, so that values that outlive the program's other
/// static objects may still go.
struct NameLists {
    std::mutex lock;
    std::unordered_multimap<std::uint64_t, std::weak_ptr<const Amf3Names>> lists;
    /// Those of `lists` that have gone are taken out once it holds this many.
    std::size_t sweepAt = 64;
};

NameLists& nameLists() {
    static NameLists* const lists = new NameLists;
    return *lists;
}

} // namespace

std::shared_ptr<const Amf3Names> Amf3Names::of(const std::vector<std::string_view>& names) {
    Amf3Names made;
    made.hashes.reserve(names.size());
    std::uint64_t key = names.size();
    for (const std::string_view name : names) {
        made.hashes.push_back(TextTable::hashOf(name));
        key = (key ^ made.hashes.back()) * 0x9E3779B97F4A7C15;
    }
    NameLists& registry = nameLists();
    const std::scoped_lock lock(registry.lock);
    const auto [first, last] = registry.lists.equal_range(key);
    for (auto entry = first; entry != last; ++entry) {
        if (auto list = entry->second.lock(); list && std::ranges::equal(list->texts, names))
            return list;
    }
    made.texts.assign(names.begin(), names.end());
    auto list = std::make_shared<const Amf3Names>(std::move(made));
    registry.lists.emplace(key, list);
    if (registry.lists.size() >= registry.sweepAt) {
        std::erase_if(registry.lists, [](const auto& entry) { return entry.second.expired(); });
        registry.sweepAt = std::max<std::size_t>(64, 2 * registry.lists.size());
    }
    return list;
}

namespace {

/// What a piece holds in memory.
std::size_t sizeOf(const Amf3Pieces::Piece& piece) {
    return sizeof(piece) + piece.bytes.capacity() + piece.numbers.capacity() * sizeof(piece.numbers[0]) +
           piece.namesWritten.capacity() * sizeof(piece.namesWritten[0]) +
           piece.references.capacity() * sizeof(piece.references[0]);
}

bool isFor(const Amf3Pieces::Piece& piece, const Amf3Tables& at, const std::vector<std::size_t>& numbers) {
    return piece.at == at && piece.numbers == numbers;
}

} // namespace

// A view of each name, as if the value's own: the list itself is one for all the values of its names, which are
// mostly many, such as the members of a place.
std::size_t Amf3Pieces::namesBytes() const {
    return sizeof(_names) + _names->texts.size() * sizeof(std::string_view);
}

// Else the one used latest of those for the same numbers at other sizes, which the writer numbers anew, or writes as
// it stands when it refers to none of its own entries: used either way, so it makes way later.
std::shared_ptr<const Amf3Pieces::Piece> Amf3Pieces::find(const Amf3Tables& at,
                                                          const std::vector<std::size_t>& numbers) const {
    const std::scoped_lock lock(_lock);
    auto found = std::ranges::find_if(_pieces, [&](const auto& piece) { return isFor(*piece, at, numbers); });
    if (found == _pieces.end()) {
        const auto other = std::ranges::find_if(_pieces.rbegin(), _pieces.rend(),
                                                [&](const auto& piece) { return piece->numbers == numbers; });
        if (other == _pieces.rend())
            return nullptr;
        found = std::prev(other.base());
    }
    std::rotate(found, found + 1, _pieces.end());
    return _pieces.back();
}

void Amf3Pieces::keep(std::shared_ptr<const Piece> piece) {
    const std::size_t size = sizeOf(*piece);
    const std::scoped_lock lock(_lock);
    if (size > _room ||
        std::ranges::any_of(_pieces, [&](const auto& kept) { return isFor(*kept, piece->at, piece->numbers); }))
        return;
    // One for the same numbers at other sizes makes way first, since a writer numbers such anew from the new one, and
    // one for other numbers it would have to encode again: a board's drawings, renumbered after every comment,
    // pushed out the encoding for the numbers that the drawings have where they come first.
    while (_pieces.size() >= MOST_PIECES || _bytes + size > _room) {
        auto out = std::ranges::find_if(_pieces, [&](const auto& kept) { return kept->numbers == piece->numbers; });
        if (out == _pieces.end())
            out = _pieces.begin();
        _bytes -= sizeOf(**out);
        _pieces.erase(out);
    }
    _bytes += size;
    _pieces.push_back(std::move(piece));
}

std::size_t Amf3Pieces::bytes() const {
    const std::scoped_lock lock(_lock);
    return _bytes + namesBytes();
}

Amf3Writer::Amf3Writer(Bytes& target, const Amf3Tables& at, std::vector<Amf3Reference>& references)
    : _output(target), _references(&references), _start(at) {
    _texts.skip(at.texts);
    _traitCount = at.traits;
    _objectCount = at.objects;
    _writesPieces = false;
}

void Amf3Writer::write(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::UNDEFINED:
        return _output.u8(UNDEFINED);
    case Value::Kind::NULL_VALUE:
        return _output.u8(NULL_VALUE);
    case Value::Kind::FLAG:
        return _output.u8(value.truthy() ? TRUE_VALUE : FALSE_VALUE);
    case Value::Kind::NUMBER:
        return writeNumber(value.toNumber());
    case Value::Kind::TEXT:
        _output.u8(STRING);
        return writeText(value.heldText());
    case Value::Kind::DATE:
        ++_objectCount;
        _output.u8(DATE);
        writeU29(INLINE);
        return _output.f64(value.toNumber());
    case Value::Kind::BYTES:
        ++_objectCount;
        _output.u8(BYTE_ARRAY);
        writeU29(value.bytes().size() << 1 | INLINE);
        return _output.append(value.bytes());
    case Value::Kind::LIST:
        return writeCompound(value, true);
    case Value::Kind::RECORD:
        return writeCompound(value, false);
    case Value::Kind::OBJECT:
        throw WireError("a value object must become a record before it is sent");
    }
}

void Amf3Writer::writeU29(std::size_t number) {
    writeU29To(_output, number);
}

// Only a piece encoded apart notes its references: those below its start are to the names that the reader knew before,
// whose numbers the piece is kept for.
void Amf3Writer::writeReference(Amf3Reference::Table table, std::size_t number) {
    const std::size_t offset = _output.size();
    writeU29(referenceTo(table, number));
    if (!_references)
        return;
    if (const std::size_t start = entriesIn(_start, table); number >= start)
        _references->push_back({.offset = static_cast<std::uint32_t>(offset),
                                .entry = static_cast<std::uint32_t>(number - start),
                                .length = static_cast<std::uint8_t>(_output.size() - offset),
                                .table = table});
}

void Amf3Writer::writeNumber(double number) {
    const bool negativeZero = number == 0 && std::signbit(number);
    if (number >= -INTEGER_LIMIT && number < INTEGER_LIMIT && number == std::trunc(number) && !negativeZero) {
        _output.u8(INTEGER);
        return writeU29(static_cast<std::uint32_t>(static_cast<std::int32_t>(number)) & U29_MASK);
    }
    _output.u8(DOUBLE);
    _output.f64(number);
}

void Amf3Writer::writeText(std::string_view text) {
    if (!text.empty()) {
        const std::string_view kept = _depth > 0 ? text : std::string_view(_ownTexts.emplace_back(text));
        if (const auto [number, added] = _texts.enter(kept); !added) {
            if (_depth == 0)
                _ownTexts.pop_back();
            return writeReference(Amf3Reference::Table::Texts, number);
        }
    }
    writeU29(text.size() << 1 | INLINE);
    _output.append(asBytes(text));
}

void Amf3Writer::writeCompound(const Value& value, bool isList) {
    // The class is final, so its type alone tells it, without the walk of a cast.
    if (Value::Keeping* kept = _writesPieces ? value.kept() : nullptr; kept && typeid(*kept) == typeid(Amf3Pieces))
        return writePiece(value, isList, static_cast<Amf3Pieces&>(*kept));
    _output.u8(isList ? ARRAY : OBJECT);
    const auto [place, added] = _compounds.enter(value.identity(), _written.size());
    if (!added) {
        const Written& written = _written[place];
        if (!written.complete)
            throw WireError("a value contains itself");
        return writeReference(Amf3Reference::Table::Objects, written.index);
    }
    _written.push_back({value, _objectCount});
    ++_objectCount;
    if (++_depth > MAX_AMF_DEPTH)
        throw WireError("a value is nested too deeply");
    _deepest = std::max(_deepest, _depth);
    if (isList)
        writeU29(value.size() << 1 | INLINE);
    else
        writeTraits(value.alias());
    writeNamedValues(value);
    for (const Value& item : value.items())
        write(item);
    --_depth;
    _written[place].complete = true;
}

// The piece's first value is the next in the reader's table of values, so that a later meeting refers to it. Of the
// rest of the piece only the names of its fields are known here. An encoding for the same numbers of the names made at
// other sizes of the tables is the same but for its references to its own entries, which are numbered from these and
// kept so: a writer meets the thread of an opened file as it was after a comment on another version has moved it, and
// a place's members after the viewer's own record as before it. One that refers to none of its own entries, such as a
// member's record, has the same bytes at any sizes.
void Amf3Writer::writePiece(const Value& value, bool isList, Amf3Pieces& pieces) {
    const auto [place, added] = _compounds.enter(value.identity(), _written.size());
    if (!added) {
        _output.u8(isList ? ARRAY : OBJECT);
        return writeU29(_written[place].index << 1);
    }
    _written.push_back({value, _objectCount});
    const Amf3Tables at = tables();
    const Amf3Names& names = pieces.names();
    const std::vector<std::size_t>& numbers = numbersOf(pieces);
    std::shared_ptr<const Amf3Pieces::Piece> piece = pieces.find(at, numbers);
    if (piece && piece->at != at && !piece->references.empty()) {
        piece = std::make_shared<const Amf3Pieces::Piece>(movedTo(*piece, at));
        pieces.keep(piece);
    } else if (!piece) {
        Amf3Pieces::Piece made{.at = at, .numbers = numbers};
        Amf3Writer apart(made.bytes, at, made.references);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (numbers[i] != Amf3Pieces::UNKNOWN)
                apart._texts.enterAt(names.texts[i], names.hashes[i], numbers[i]);
        }
        apart.write(value);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (const auto number = apart._texts.find(names.texts[i], names.hashes[i]);
                number && numbers[i] == Amf3Pieces::UNKNOWN)
                made.namesWritten.emplace_back(i, *number - at.texts);
        }
        const Amf3Tables after = apart.tables();
        made.adds = {after.texts - at.texts, after.traits - at.traits, after.objects - at.objects};
        made.height = apart._deepest;
        // Kept for as long as the value lives, so without the room that the output grew into.
        made.bytes.shrink_to_fit();
        made.references.shrink_to_fit();
        piece = std::make_shared<const Amf3Pieces::Piece>(std::move(made));
        pieces.keep(piece);
    }
    if (_depth + piece->height > MAX_AMF_DEPTH)
        throw WireError("a value is nested too deeply");
    _deepest = std::max(_deepest, _depth + piece->height);
    _output.append(piece->bytes);
    _texts.skip(piece->adds.texts);
    // Views of the names of the piece, which the value in `_written` holds.
    for (const auto& [index, entry] : piece->namesWritten)
        _texts.enterAt(names.texts[index], names.hashes[index], at.texts + entry);
    _traitCount += piece->adds.traits;
    _objectCount += piece->adds.objects;
    _written[place].complete = true;
}

// A number, once a name has it, stays its own, so of names met before only those that were unknown are looked up again.
const std::vector<std::size_t>& Amf3Writer::numbersOf(const Amf3Pieces& pieces) {
    const Amf3Names& names = pieces.names();
    auto known = std::ranges::find(_knownNames, &names, &KnownNames::names);
    if (known == _knownNames.end()) {
        if (_knownNames.size() < MOST_KNOWN_NAMES)
            known = _knownNames.insert(_knownNames.end(), KnownNames{});
        else
            known = _knownNames.begin() + static_cast<std::ptrdiff_t>(_nextKnownNames++ % MOST_KNOWN_NAMES);
        // The list lives as long as the piece that names it, which `_written` holds.
        *known = {&names, std::vector<std::size_t>(names.texts.size(), Amf3Pieces::UNKNOWN)};
    }
    for (std::size_t i = 0; i < names.texts.size(); ++i) {
        if (std::size_t& number = known->numbers[i]; number == Amf3Pieces::UNKNOWN)
            number = _texts.find(names.texts[i], names.hashes[i]).value_or(Amf3Pieces::UNKNOWN);
    }
    return known->numbers;
}

void Amf3Writer::writeTraits(const std::string& alias) {
    if (alias.empty() && _plainTraits)
        return writeReference(Amf3Reference::Table::Traits, *_plainTraits);
    if (const auto [known, added] = _traits.try_emplace(alias, _traitCount); !added)
        return writeReference(Amf3Reference::Table::Traits, known->second);
    if (alias.empty())
        _plainTraits = _traitCount;
    ++_traitCount;
    writeU29((DYNAMIC | INLINE) << 1 | INLINE);
    writeText(alias);
}

void Amf3Writer::writeNamedValues(const Value& value) {
    for (const auto& [key, field] : value.fields()) {
        // The empty name ends the fields, so the format has no place for it.
        if (key.empty())
            continue;
        writeText(key);
        write(field);
    }
    writeText("");
}

} // namespace qb
