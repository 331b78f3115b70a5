#include "service/mail/message.h"

#include "base/digest.h"
#include "base/text.h"
#include "service/mail.h"
#include "service/system/crypto.h"
#include "service/system/time.h"

#include <algorithm>

namespace qb::service {
namespace {

bool isAscii(const std::string& text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A line break in a caller's text would begin a header of its own.
std::string oneLine(std::string value) {
    std::ranges::replace_if(
        value, [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return value;
}

/// A relay may refuse a line of more than 998 characters, and a reader may not show one of more than 78.
constexpr std::size_t LONGEST_LINE = 78;
constexpr std::size_t LONGEST_ALLOWED_LINE = 998;

/// Other text than ASCII goes as encoded words, each on a line of its own, since a reader may refuse a word of more
/// than 75 characters.
std::string encodedWords(const std::string& value) {
    // 52 characters of Base64 in a word of 64, which leaves room on its line for the header's name.
    constexpr std::size_t PIECE_BYTES = 39;
    const auto continues = [&](std::size_t at) { return (static_cast<unsigned char>(value[at]) & 0xC0) == 0x80; };
    std::string words;
    for (std::size_t at = 0; at < value.size();) {
        std::size_t end = std::min(at + PIECE_BYTES, value.size());
        // No letter is split between two words, unless the text is no UTF-8.
        for (std::size_t back = end; back > at && back < value.size(); --back)
            if (!continues(back)) {
                end = back;
                break;
            }
        words += concat(words.empty() ? "" : "\n ", "=?UTF-8?B?", toBase64(value.substr(at, end - at)), "?=");
        at = end;
    }
    return words;
}

/// ASCII text is folded before the spaces between its words. A word too long for a line of its own is given as
/// encoded words, which may be split anywhere.
std::string foldedText(const std::string& name, const std::string& value) {
    if (!isAscii(value))
        return encodedWords(value);
    std::string folded;
    std::size_t line = name.size() + 2;
    std::size_t at = 0;
    while (at < value.size()) {
        // A word with the space that goes before it.
        const std::size_t end = std::min(value.find(' ', at + 1), value.size());
        const std::size_t length = end - at;
        if (line + length > LONGEST_ALLOWED_LINE && (at == 0 || length > LONGEST_ALLOWED_LINE))
            return encodedWords(value);
        // A line of spaces alone would end the header.
        if (at > 0 && length > 1 && line + length > LONGEST_LINE) {
            folded += "\n";
            line = 0;
        }
        folded.append(value, at, length);
        line += length;
        at = end;
    }
    return folded;
}

std::string header(const std::string& name, const std::string& value) {
    return name + ": " + oneLine(value) + "\n";
}

/// A field of free text, such as the subject, unlike an address, which allows neither encoded words nor folding
/// within it.
std::string textHeader(const std::string& name, const std::string& value) {
    return name + ": " + foldedText(name, oneLine(value)) + "\n";
}

std::string domainOf(const std::string& address) {
    return address.substr(address.find('@') + 1);
}

} // namespace

std::string composeMessage(const Mail& mail, const std::string& from, std::int64_t nowMs) {
    return header("From", "Quillbrook <" + from + ">") + header("To", mail.to) + textHeader("Subject", mail.subject) +
           header("Date", utcText(nowMs, "%a, %d %b %Y %H:%M:%S +0000")) +
           header("Message-ID", "<" + randomToken() + "@" + domainOf(from) + ">") + header("MIME-Version", "1.0") +
           header("Content-Type", "text/plain; charset=utf-8") + header("Content-Transfer-Encoding", "8bit") + "\n" +
           mail.body;
}

std::string withCrLf(const std::string& text) {
    std::string lines;
    lines.reserve(text.size() + text.size() / 32);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            continue;
        if (text[at] == '\n' || text[at] == '\r')
            lines += "\r\n";
        else
            lines += text[at];
    }
    return lines;
}

bool isEnvelopeAddress(const std::string& address) {
    const auto unfit = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Other than ASCII would need a relay that takes international mail, and is not sent.
        return byte <= ' ' || byte >= 0x7f || c == '<' || c == '>';
    };
    const std::size_t at = address.find('@');
    return at != std::string::npos && at > 0 && at + 1 < address.size() &&
           address.find('@', at + 1) == std::string::npos && std::ranges::none_of(address, unfit);
}

} // namespace qb::service
