/*
 * Turns values into one line of text, cuts the line into rows and hands each row to the debug
 * output and, when switched on, to a file and a text field. After init, TraceOutput passes its
 * lines to writeLine, from any thread, and addTrace goes through TraceOutput as well. The switches
 * and the file are shared under one lock. The text field itself belongs to the main thread, and
 * workers see only a flag that tells whether there is one.
 */
#include "features/diagnostics/tracer.h"

#include "base/date.h"
#include "base/event_loop.h"
#include "base/text.h"
#include "base/trace.h"
#include "platform/system/folders.h"
#include "platform/system/platform.h"
#include "platform/text/plain_text_field.h"

#include <iomanip>
#include <mutex>
#include <sstream>

namespace qb {
namespace {

constexpr std::string_view SEPARATOR = ", ";
constexpr std::string_view CUT = "...";
constexpr std::string_view FILE_ROW = "\r\ntrace: ";
constexpr std::string_view TRACE_FOLDER = "Quillbrook/traces";

/// What every thread may read or write, under the lock.
struct Switches {
    std::mutex lock;
    bool showTime = true;
    bool toFile = false;
    // Mirrors whether a text field is set, so that writeLine can ask from any thread without
    // touching the field's reference.
    bool hasField = false;
    LocalFile file;
};

/// Never destroyed, because workers may still trace while the process ends.
Switches& switches() {
    // The language makes the initialisation of a local static thread-safe, so the first call may
    // come from any thread.
    static auto& kept = *new Switches;
    return kept;
}

/// Only for the main thread.
Ref<PlainTextField>& field() {
    static Ref<PlainTextField> kept;
    return kept;
}

// Fills with zeros up to the width: 7 becomes "07", and 42 at width 3 becomes "042". A longer
// number is not cut.
std::string padded(int number, int width = 2) {
    std::ostringstream text;
    text << std::setw(width) << std::setfill('0') << number;
    return text.str();
}

std::string timeStamp(const Date& now, std::string_view separator) {
    return concat(padded(now.hours()), separator, padded(now.minutes()), separator, padded(now.seconds()), separator,
                  padded(now.milliseconds(), 3));
}

// Takes off one separator at most. An empty text stays empty, which is how an empty record comes
// out as "{}".
std::string withoutLastSeparator(std::string text) {
    if (text.ends_with(SEPARATOR))
        text.resize(text.size() - SEPARATOR.size());
    return text;
}

/// Every form ends in ", ", which the enclosing form takes off its last piece.
std::string textForm(const Value& value) {
    // Nested values go through the same function, so a record with a = 1 and b = [2, 3] gives "{a:
    // 1, b: [2, 3]}, " with the final separator left for the caller.
    if (value.isRecord()) {
        std::string fields;
        for (const auto& [key, field] : value.entries())
            fields += concat(key, ": ", textForm(field));
        return concat("{", withoutLastSeparator(fields), "}", SEPARATOR);
    }
    if (value.isList()) {
        std::string items;
        for (const Value& item : value.items())
            items += textForm(item);
        return concat("[", withoutLastSeparator(items), "]", SEPARATOR);
    }
    // The closing quote stands before the separator, so a text that itself ends in ", " keeps its
    // ending when the separator is taken off.
    if (value.isText())
        return concat("\"", value.text(), "\"", SEPARATOR);
    return concat(value.toString(), SEPARATOR);
}

/// Gives the complaint to write once the lock is let go, or nothing.
std::string writeToFile(const Switches& kept, const std::string& row) {
    return kept.file.append(concat(FILE_ROW, row)) ? std::string()
                                                   : "The trace file cannot be written: " + kept.file.path();
}

void appendToField(const std::string& row) {
    // The field is looked up when the posted call runs, not when the row is traced, as setTf may
    // have replaced or removed it in between.
    EventLoop::post([row] {
        if (field())
            field()->appendText(row);
    });
}

/// Each line of the process, from whichever thread, under the lock of the trace output.
void writeLine(const std::string& line) {
    Switches& kept = switches();
    // Held over all rows of the line, so that rows of lines from two threads do not mix.
    std::unique_lock lock(kept.lock);
    const std::string stamp = kept.showTime ? concat("[", timeStamp(Date::now(), ":"), "] ") : std::string();
    std::vector<std::string> complaints;
    // The stamp is cut together with the line and counts towards the limits: "[14:05:09:042] "
    // takes 15 characters, which leaves 497 for the line in a full first row.
    for (const std::string& row : Tracer::rowsOf(stamp + line)) {
        if (kept.toFile)
            complaints.push_back(writeToFile(kept, row));
        TraceOutput::debug(row);
        if (kept.hasField)
            appendToField(row);
    }
    lock.unlock();
    for (const std::string& complaint : complaints)
        if (!complaint.empty())
            TraceOutput::debug(complaint);
}

bool keepsRows() {
    Switches& kept = switches();
    const std::lock_guard lock(kept.lock);
    return kept.toFile || kept.hasField;
}

LocalFile newTraceFile() {
    const Date now = Date::now();
    // The month is counted from 0, hence the added 1. The time is joined with "." because Windows
    // does not allow ":" in file names.
    const std::string name = concat("Tracer_", padded(now.date()), ".", padded(now.month() + 1), ".", now.fullYear(),
                                    "_", timeStamp(now, "."), ".txt");
    return Folders::documents().child(TRACE_FOLDER).child(name);
}

} // namespace

std::string Tracer::lineOf(const std::vector<Value>& values) {
    std::string line;
    for (const Value& value : values)
        line += textForm(value);
    return withoutLastSeparator(line);
}

std::vector<std::string> Tracer::rowsOf(const std::string& line) {
    // Limits count characters, not bytes. A line of 1100 gives rows of 512, 512 and 76. One over
    // 51200 is cut there and "..." added, which makes 100 full rows and a last row with only the
    // dots. An empty line still gives one empty row.
    std::string rest = characterCount(line) > MAX_CHARS ? concat(characters(line, 0, MAX_CHARS), CUT) : line;
    std::vector<std::string> rows;
    while (characterCount(rest) > MAX_CHARS_IN_ROW) {
        rows.push_back(characters(rest, 0, MAX_CHARS_IN_ROW) + "\n");
        rest = characters(rest, MAX_CHARS_IN_ROW);
    }
    rows.push_back(rest);
    return rows;
}

void Tracer::init() {
    TraceOutput::setLog(&writeLine, &keepsRows);
}

void Tracer::reset() {
    // The log is taken off first, so that new lines go past writeLine while the switches are set
    // back.
    TraceOutput::setLog({});
    setIsTraceToFile(false);
    setIsShowTime(true);
    setTf(nullptr);
}

void Tracer::addTrace(const std::vector<Value>& values) {
    // Asked first, so that no text is built when tracing is off.
    if (TraceOutput::enabled())
        TraceOutput::write(lineOf(values));
}

bool Tracer::isShowTime() {
    const std::lock_guard lock(switches().lock);
    return switches().showTime;
}

void Tracer::setIsShowTime(bool show) {
    const std::lock_guard lock(switches().lock);
    switches().showTime = show;
}

bool Tracer::isTraceToFile() {
    const std::lock_guard lock(switches().lock);
    return switches().toFile;
}

void Tracer::setIsTraceToFile(bool trace) {
    Switches& kept = switches();
    std::unique_lock lock(kept.lock);
    if (trace == kept.toFile || (trace && !Platform::hasFileSystem()))
        return;
    kept.toFile = trace;
    // Switching off also forgets the file, so traceFile gives a blank one and the next switching
    // on starts a new file.
    if (!trace)
        return void(kept.file = LocalFile());
    kept.file = newTraceFile();
    // A copy is taken under the lock, so that the disk work and a possible complaint happen after
    // it is released.
    const LocalFile made = kept.file;
    lock.unlock();
    // Writing an empty text creates the file at once, before the first row arrives.
    if (!made.write(std::string_view()))
        TraceOutput::debug("The trace file cannot be made: " + made.path());
}

LocalFile Tracer::traceFile() {
    const std::lock_guard lock(switches().lock);
    return switches().file;
}

const Ref<PlainTextField>& Tracer::tf() {
    return field();
}

void Tracer::setTf(Ref<PlainTextField> shown) {
    field() = std::move(shown);
    const std::lock_guard lock(switches().lock);
    switches().hasField = bool(field());
}

} // namespace qb
