/*
 * Turns the bytes of a connection into one HTTP answer, whatever pieces they come in. `add` puts
 * new bytes at the end of `_pending`, then repeats `step` until it can go no further; a step takes
 * what its stage needs from the front and sets the next stage. The final head decides how the body
 * is framed. `DONE` and `BROKEN` are final, and only `closed` can end a body that has no framing.
 */
#include "platform/net/http_answer_reader.h"

#include "base/text.h"

#include <charconv>

namespace qb {
namespace {

/// Far more than any head or chunk line that a server sends, its line ends counted; a peer that sends more is not
/// speaking HTTP.
constexpr std::size_t MOST_LINE_BYTES = 64 << 10;
/// The same for all the interim answers of one answer and its trailers, which a server could otherwise send without
/// end and hold the connection for ever. The final head has a limit of its own, that of a line.
constexpr std::size_t MOST_FRAMING_BYTES = 64 << 10;

bool isInterim(int status) {
    return status >= 100 && status < 200;
}

bool hasNoBody(int status) {
    return status == 204 || status == 304;
}

// The whole text must be a number and not negative: in base 16 "1A" gives 26, while "0x1A", "1Ag",
// "-5", an empty text or a value too large for the type gives nothing.
std::optional<std::int64_t> number(std::string_view text, int base) {
    const std::string digits = trimmed(text);
    text = digits;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

} // namespace

bool HttpAnswerReader::add(std::string_view bytes) {
    if (_stage == Stage::BROKEN)
        return false;
    _pending += bytes;
    while (step()) {
    }
    const bool waitsForLine =
        _stage == Stage::HEAD || _stage == Stage::CHUNK_SIZE || _stage == Stage::CHUNK_END || _stage == Stage::TRAILER;
    // What is still to come makes the head or line at least a byte longer than what has come.
    if (waitsForLine && _pending.size() >= MOST_LINE_BYTES)
        _stage = Stage::BROKEN;
    return _stage != Stage::BROKEN;
}

bool HttpAnswerReader::closed() {
    // Only a body without framing ends with its connection; in any other unfinished stage the
    // answer was cut short, which gives false.
    if (_stage == Stage::UNTIL_CLOSE)
        _stage = Stage::DONE;
    return complete();
}

// True asks for another step; false means that more bytes are needed or that nothing is left to
// do.
bool HttpAnswerReader::step() {
    std::string line;
    switch (_stage) {
    case Stage::HEAD:
        return readHead();
    case Stage::LENGTH:
        return readBody(_left, Stage::DONE);
    case Stage::CHUNK:
        return readBody(_left, Stage::CHUNK_END);
    case Stage::CHUNK_SIZE:
        if (!readLine(line))
            return false;
        // What follows a semicolon is ignored: "1a;x=y" opens a chunk of 26 bytes.
        if (const auto size = number(line.substr(0, line.find(';')), 16)) {
            _left = *size;
            // Size 0 marks the last chunk. It must not enter `CHUNK`, where `readBody` would wait
            // for ever with nothing left to take.
            _stage = _left == 0 ? Stage::TRAILER : Stage::CHUNK;
        } else {
            _stage = Stage::BROKEN;
        }
        return true;
    case Stage::CHUNK_END:
        if (!readLine(line))
            return false;
        _stage = line.empty() ? Stage::CHUNK_SIZE : Stage::BROKEN;
        return true;
    case Stage::TRAILER:
        if (!readLine(line))
            return false;
        if (line.empty())
            _stage = Stage::DONE;
        else
            countFraming(line.size());
        return true;
    case Stage::UNTIL_CLOSE:
        keep(_pending);
        _pending.clear();
        return false;
    case Stage::DONE:
    case Stage::BROKEN:
        return false;
    }
    return false;
}

bool HttpAnswerReader::readHead() {
    const std::size_t end = _pending.find("\r\n\r\n");
    if (end == std::string::npos)
        return false;
    // Whole in one piece, a head must be held to the limit that it meets while it comes in parts.
    if (end + 4 > MOST_LINE_BYTES) {
        _stage = Stage::BROKEN;
        return false;
    }
    const std::vector<std::string> lines = split(std::string_view(_pending).substr(0, end), "\r\n");
    _pending.erase(0, end + 4);

    const std::vector<std::string> statusLine = split(lines.at(0), " ");
    const auto status = statusLine.size() >= 2 ? number(statusLine[1], 10) : std::nullopt;
    if (!lines[0].starts_with("HTTP/1.") || !status || *status > 999) {
        _stage = Stage::BROKEN;
        return false;
    }
    // The stage stays `HEAD`, so the next step reads the head that follows.
    if (isInterim(static_cast<int>(*status)))
        return countFraming(end + 4);

    _answer.status = static_cast<int>(*status);
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::size_t colon = lines[index].find(':');
        if (colon == std::string::npos || colon == 0) {
            _stage = Stage::BROKEN;
            return false;
        }
        _answer.headers.emplace_back(lines[index].substr(0, colon), trimmed(lines[index].substr(colon + 1)));
    }
    startBody();
    return true;
}

bool HttpAnswerReader::countFraming(std::size_t bytes) {
    if ((_framingBytes += bytes) > MOST_FRAMING_BYTES)
        _stage = Stage::BROKEN;
    return _stage != Stage::BROKEN;
}

void HttpAnswerReader::startBody() {
    // The order matters: these statuses end at the head whatever their headers say, and chunks win
    // over a length.
    if (hasNoBody(_answer.status)) {
        _stage = Stage::DONE;
    } else if (containsText(toLowerCase(_answer.header("Transfer-Encoding")), "chunked")) {
        _stage = Stage::CHUNK_SIZE;
    } else if (const std::string length = _answer.header("Content-Length"); !length.empty()) {
        const auto size = number(length, 10);
        _left = size.value_or(0);
        _stage = !size ? Stage::BROKEN : _left == 0 ? Stage::DONE : Stage::LENGTH;
    } else {
        _stage = Stage::UNTIL_CLOSE;
    }
}

bool HttpAnswerReader::readLine(std::string& line) {
    const std::size_t end = _pending.find('\n');
    if (end == std::string::npos)
        return false;
    if (end + 1 > MOST_LINE_BYTES) {
        _stage = Stage::BROKEN;
        return false;
    }
    // Both "\r\n" and a bare "\n" end a line, and neither becomes part of it.
    line.assign(_pending, 0, end > 0 && _pending[end - 1] == '\r' ? end - 1 : end);
    _pending.erase(0, end + 1);
    return true;
}

// With 10 bytes left and 4 pending it keeps 4 and leaves 6; with 15 pending it keeps 10, and the
// other 5 wait for the stage `next`.
bool HttpAnswerReader::readBody(std::int64_t& left, Stage next) {
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(left, std::ssize(_pending)));
    if (count == 0)
        return false;
    keep(std::string_view(_pending).substr(0, count));
    _pending.erase(0, count);
    if ((left -= static_cast<std::int64_t>(count)) == 0)
        _stage = next;
    return true;
}

void HttpAnswerReader::keep(std::string_view bytes) {
    _bodyBytes += std::ssize(bytes);
    // The smaller of the two is subtracted so that the room cannot wrap below 0. With a limit of
    // 100 and 90 held, 30 more bytes add 10 and set `_overflowed`.
    const std::size_t room = _mostBodyBytes - std::min(_mostBodyBytes, _answer.body.size());
    if (bytes.size() > room)
        _overflowed = true;
    _answer.body += bytes.substr(0, room);
}

} // namespace qb
