/*
 * Implements the UTF-8 helpers at three levels. Searching, splitting and trimming work on plain
 * bytes, counting and slicing look for the first byte of each character, and changes or
 * comparisons of case go through UTF-16. The file name helper builds on the others: it takes the
 * last component, drops direction controls, replaces control bytes, and only then checks for
 * unusable names and length.
 */
#include "base/text.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace qb {

namespace {

constexpr std::string_view BLANKS = " \t\r\n\f\v";
constexpr std::size_t LONGEST_FILE_NAME = 255;
constexpr std::size_t LONGEST_EXTENSION = 16;

QByteArray bytesOf(std::string_view text) {
    return {text.data(), static_cast<qsizetype>(text.size())};
}

QString decoded(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Continuation bytes have the form 10xxxxxx; any other byte starts a character. In "é", C3 A9,
// only C3 does.
bool beginsCharacter(char byte) {
    return (byte & 0xC0) != 0x80;
}

/// The byte offset of the character with that index, or the text's size.
std::size_t offsetOf(std::string_view text, std::size_t index) {
    // The index counts down only at first bytes, as && skips the decrement elsewhere. Index 1 in
    // "éa" gives offset 2.
    for (std::size_t offset = 0; offset < text.size(); ++offset)
        if (beginsCharacter(text[offset]) && index-- == 0)
            return offset;
    return text.size();
}

// Needs a name longer than LONGEST_FILE_NAME, or the cut would lie beyond its end. It removes
// bytes just before the extension: of 300 bytes ending in ".txt", the cut is at 251 and 45 bytes
// go, which leaves 255.
std::string shortenedFileName(std::string name) {
    const std::size_t point = name.rfind('.');
    // The length includes the point. A longer ending counts as part of the name and may be cut.
    const bool hasExtension = point != std::string::npos && name.size() - point <= LONGEST_EXTENSION;
    const std::size_t extension = hasExtension ? name.size() - point : 0;
    std::size_t cut = LONGEST_FILE_NAME - extension;
    // Steps back to the start of a character so that none is split; the result may then be a
    // little shorter than the limit.
    while (cut > 0 && !beginsCharacter(name[cut]))
        --cut;
    return name.erase(cut, name.size() - extension - cut);
}

} // namespace

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at 0 forever, so it skips the loop and the text comes back
    // as one piece.
    for (std::size_t at = 0; !separator.empty() && (at = text.find(separator)) != text.npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

bool containsText(std::string_view text, std::string_view piece) {
    return text.find(piece) != text.npos;
}

std::string replaceAll(std::string_view text, std::string_view piece, std::string_view replacement) {
    return join(split(text, piece), replacement);
}

// An empty piece is found at 0, so the replacement goes in front, whereas replaceAll leaves the
// text unchanged.
std::string replaceFirst(std::string_view text, std::string_view piece, std::string_view replacement) {
    std::string result(text);
    if (const std::size_t at = text.find(piece); at != text.npos)
        result.replace(at, piece.size(), replacement);
    return result;
}

std::string trimmed(std::string_view text) {
    // Without this, the search below would give npos for a blank text and substr would throw.
    if (isBlank(text))
        return {};
    const std::size_t first = text.find_first_not_of(BLANKS);
    return std::string(text.substr(first, text.find_last_not_of(BLANKS) + 1 - first));
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(BLANKS) == text.npos;
}

std::string toLowerCase(std::string_view text) {
    return decoded(text).toLower().toStdString();
}

std::string toUpperCase(std::string_view text) {
    return decoded(text).toUpper().toStdString();
}

int compareIgnoringCase(std::string_view a, std::string_view b) {
    // Qt promises only the sign of the result, so it is clamped to -1, 0 or 1.
    return std::clamp(decoded(a).compare(decoded(b), Qt::CaseInsensitive), -1, 1);
}

CaselessText::CaselessText(std::string_view text) : _text(decoded(text).toStdU16String()) {}

int CaselessText::compare(const CaselessText& other) const {
    return std::clamp(QStringView(_text).compare(QStringView(other._text), Qt::CaseInsensitive), -1, 1);
}

std::size_t characterCount(std::string_view text) {
    return std::count_if(text.begin(), text.end(), beginsCharacter);
}

std::string characters(std::string_view text, std::size_t first, std::size_t count) {
    text.remove_prefix(offsetOf(text, first));
    // The count is measured in what remains, so first and count are never added and the default
    // npos cannot overflow.
    return std::string(text.substr(0, offsetOf(text, count)));
}

std::string percentEncoded(std::string_view text) {
    return bytesOf(text).toPercentEncoding().toStdString();
}

std::string percentDecoded(std::string_view text) {
    return QByteArray::fromPercentEncoding(bytesOf(text)).toStdString();
}

std::string withoutDirectionControls(std::string_view text) {
    // In UTF-8 they are E2 80 AA to E2 80 AE and E2 81 A6 to E2 81 A9.
    constexpr auto isControlAt = [](std::string_view rest) {
        if (rest.size() < 3 || rest[0] != '\xE2')
            return false;
        // Where char is signed, a byte such as AA would be negative and fail the range tests.
        const auto last = static_cast<unsigned char>(rest[2]);
        return (rest[1] == '\x80' && last >= 0xAA && last <= 0xAE) ||
               (rest[1] == '\x81' && last >= 0xA6 && last <= 0xA9);
    };
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        if (isControlAt(text.substr(offset))) {
            offset += 3;
            continue;
        }
        kept += text[offset++];
    }
    return kept;
}

std::string safeFileName(std::string_view name) {
    // Trailing separators go first, so "a/b/" gives "b". For "//" the npos + 1 wraps to 0 and
    // leaves an empty name, which ends as "untitled".
    name = name.substr(0, name.find_last_not_of("/\\") + 1);
    std::string safe = withoutDirectionControls(name.substr(name.find_last_of("/\\") + 1));
    std::replace_if(
        safe.begin(), safe.end(), [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; }, '_');
    // Checked after the removals, which can themselves leave an empty name or "..".
    if (isBlank(safe) || safe == "." || safe == "..")
        return "untitled";
    return safe.size() > LONGEST_FILE_NAME ? shortenedFileName(safe) : safe;
}

} // namespace qb
