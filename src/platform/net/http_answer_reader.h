#pragma once

#include "platform/net/http_message.h"

namespace qb {

/// Reads an HTTP/1.1 answer from the bytes of a connection as they come: its status line, its headers and a body that
/// is framed by its length, in chunks, or by the end of the connection. Interim answers (100 Continue) are skipped.
class HttpAnswerReader {
public:
    /// Bytes of the body beyond `mostBodyBytes` are dropped, and `overflowed` tells so.
    explicit HttpAnswerReader(std::size_t mostBodyBytes) : _mostBodyBytes(mostBodyBytes) {}

    /// Takes the next bytes of the connection; false when they make no sense as an answer.
    [[nodiscard]] bool add(std::string_view bytes);
    /// The connection has closed; true when that was the end of a whole answer.
    [[nodiscard]] bool closed();

    /// The head of the final answer has come.
    bool hasHead() const { return _stage > Stage::HEAD; }
    bool complete() const { return _stage == Stage::DONE; }
    bool overflowed() const { return _overflowed; }
    /// The bytes of the body that have come, those dropped included.
    std::int64_t bodyBytes() const { return _bodyBytes; }

    /// The status, headers and body; `error` is left empty.
    HttpResponse& answer() { return _answer; }
    const HttpResponse& answer() const { return _answer; }

private:
    enum class Stage { HEAD, LENGTH, CHUNK_SIZE, CHUNK, CHUNK_END, TRAILER, UNTIL_CLOSE, DONE, BROKEN };

    bool step();
    bool readHead();
    bool readLine(std::string& line);
    bool readBody(std::int64_t& left, Stage next);
    /// Counts bytes of interim answers and trailers, and breaks the answer off once they have grown too large.
    bool countFraming(std::size_t bytes);
    void startBody();
    void keep(std::string_view bytes);

    std::size_t _mostBodyBytes;
    Stage _stage = Stage::HEAD;
    std::string _pending;
    HttpResponse _answer;
    std::int64_t _left = 0;
    std::int64_t _bodyBytes = 0;
    std::size_t _framingBytes = 0;
    bool _overflowed = false;
};

} // namespace qb
