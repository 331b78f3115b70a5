#include "features/diagnostics/tracer.h"

#include "base/date.h"
#include "base/text.h"
#include "base/trace.h"
#include "platform/system/folders.h"
#include "platform/system/platform.h"
#include "platform/text/plain_text_field.h"

#include <iomanip>
#include <sstream>

namespace qb {
namespace {

constexpr std::string_view SEPARATOR = ", ";
constexpr std::string_view CUT = "...";
constexpr std::string_view FILE_ROW = "\r\ntrace: ";
constexpr std::string_view TRACE_FOLDER = "Quillbrook/traces";

struct State {
    bool showTime = true;
    bool toFile = false;
    LocalFile file;
    std::string written;
    Ref<PlainTextField> field;
};

State& state() {
    static State kept;
    return kept;
}

std::string padded(int number, int width = 2) {
    std::ostringstream text;
    text << std::setw(width) << std::setfill('0') << number;
    return text.str();
}

std::string timeStamp(const Date& now, std::string_view separator) {
    return concat(padded(now.hours()), separator, padded(now.minutes()), separator, padded(now.seconds()), separator,
                  padded(now.milliseconds(), 3));
}

std::string withoutLastSeparator(std::string text) {
    if (text.ends_with(SEPARATOR))
        text.resize(text.size() - SEPARATOR.size());
    return text;
}

/// Every form ends in ", ", which the enclosing form takes off its last piece.
std::string textForm(const Value& value) {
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
    if (value.isText())
        return concat("\"", value.text(), "\"", SEPARATOR);
    return concat(value.toString(), SEPARATOR);
}

void writeToFile(const std::string& row) {
    State& kept = state();
    kept.written += concat(FILE_ROW, row);
    if (!kept.file.write(kept.written))
        TraceOutput::write("The trace file cannot be written: " + kept.file.path());
}

LocalFile newTraceFile() {
    const Date now = Date::now();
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
    std::string rest = characterCount(line) > MAX_CHARS ? concat(characters(line, 0, MAX_CHARS), CUT) : line;
    std::vector<std::string> rows;
    while (characterCount(rest) > MAX_CHARS_IN_ROW) {
        rows.push_back(characters(rest, 0, MAX_CHARS_IN_ROW) + "\n");
        rest = characters(rest, MAX_CHARS_IN_ROW);
    }
    rows.push_back(rest);
    return rows;
}

void Tracer::addTrace(const std::vector<Value>& values) {
    State& kept = state();
    const std::string stamp = kept.showTime ? concat("[", timeStamp(Date::now(), ":"), "] ") : std::string();
    for (const std::string& row : rowsOf(stamp + lineOf(values))) {
        if (kept.toFile)
            writeToFile(row);
        TraceOutput::write(row);
        if (kept.field)
            kept.field->appendText(row);
    }
}

bool Tracer::isShowTime() {
    return state().showTime;
}

void Tracer::setIsShowTime(bool show) {
    state().showTime = show;
}

bool Tracer::isTraceToFile() {
    return state().toFile;
}

void Tracer::setIsTraceToFile(bool trace) {
    State& kept = state();
    if (trace == kept.toFile || (trace && !Platform::hasFileSystem()))
        return;
    kept.toFile = trace;
    kept.written.clear();
    if (!trace)
        return void(kept.file = LocalFile());
    kept.file = newTraceFile();
    if (!kept.file.write(std::string_view()))
        TraceOutput::write("The trace file cannot be made: " + kept.file.path());
}

const LocalFile& Tracer::traceFile() {
    return state().file;
}

const Ref<PlainTextField>& Tracer::tf() {
    return state().field;
}

void Tracer::setTf(Ref<PlainTextField> field) {
    state().field = std::move(field);
}

} // namespace qb
