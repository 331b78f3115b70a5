/*
 * Writes a board as one line of text and reads it back. `write` puts the addressee first, then the
 * strokes, then the notes; `read` cuts out the two sections by name and leaves out entries that
 * cannot be decoded. The notes stand last, so their section can run to the last end mark in the
 * line, even if a note's text contains one.
 */
#include "features/desktop/desktop_history.h"

#include "base/numbers.h"
#include "base/pattern.h"
#include "base/text.h"
#include "model/media/drawing_utils.h"
#include "model/media/note.h"

namespace qb {
namespace {

constexpr std::string_view DRAWINGS = "DRAWINGS";
constexpr std::string_view NOTES = "NOTES";
constexpr std::string_view SECTION_END = "};";

// The section from its name to the first end after it, or to the end of the line.
std::string_view section(std::string_view line, std::string_view name, bool runsToEnd) {
    const std::size_t start = line.find(name);
    if (start == std::string_view::npos)
        return {};
    const std::string_view rest = line.substr(start + name.size());
    // For "a }; b };" the last end gives "a }; b ", the first only "a ". With no end at all,
    // `npos` takes everything that is left.
    return runsToEnd ? rest.substr(0, rest.rfind(SECTION_END)) : rest.substr(0, rest.find(SECTION_END));
}

Strokes readStrokes(std::string_view drawings) {
    Strokes strokes;
    for (std::size_t open = drawings.find('['); open != std::string_view::npos; open = drawings.find('[', open)) {
        // A stroke ends at the first closing bracket, so its encoded text must not contain one. An
        // unclosed bracket ends the reading, and the strokes before it are kept.
        const std::size_t close = drawings.find(']', open);
        if (close == std::string_view::npos)
            break;
        if (Ref<DrawingObject> stroke = DrawingUtils::decode(drawings.substr(open + 1, close - open - 1)))
            strokes.push_back(std::move(stroke));
        open = close;
    }
    return strokes;
}

std::vector<Ref<Note>> readNotes(std::string_view notes) {
    // `(?s)` lets the dot match line breaks in a note's text. The lazy `.*?` grows until all five
    // closing fields and the bracket follow, so a bracket within the text does not end the note.
    static const Pattern NOTE(R"((?s)\[(NOTE CHANGE: \{ x:.*?, id:[^,]*, color:[^,]*, width:[^,]*, height:[^,]*,)"
                              R"( creatorId:[^,}]*, \})\])");
    std::vector<Ref<Note>> found;
    for (const Pattern::Match& entry : NOTE.findAll(notes))
        if (Ref<Note> note = Note::goodStringToNote(entry[1]))
            found.push_back(std::move(note));
    return found;
}

} // namespace

std::string DesktopHistory::write() const {
    // An empty board for user 42 gives "SEND HISTORY:{ id:42, };  DRAWINGS:{};  NOTES:{};".
    std::string line = concat(HEAD, ":{ id:", addressee, ", };  ", DRAWINGS, ":{");
    for (const Ref<DrawingObject>& stroke : strokes)
        line += "[" + DrawingUtils::encode(stroke) + "] ";
    line += concat(SECTION_END, "  ", NOTES, ":{");
    for (const Ref<Note>& note : notes)
        line += "[" + note->toGoodString() + "] ";
    return line + std::string(SECTION_END);
}

DesktopHistory DesktopHistory::read(std::string_view line) {
    DesktopHistory history;
    if (!line.starts_with(HEAD))
        return history;
    const std::size_t id = line.find("id:");
    if (id == std::string_view::npos)
        return history;
    // In "SEND HISTORY:{ id:42, }" the id mark is at 15 and the comma at 20, so 20 - 15 - 3 = 2
    // characters are taken.
    const std::string_view idText = line.substr(id + 3, line.find(',', id) - id - 3);
    history.addressee = toUint(toNumber(idText));
    history.strokes = readStrokes(section(line, DRAWINGS, false));
    history.notes = readNotes(section(line, NOTES, true));
    return history;
}

} // namespace qb
