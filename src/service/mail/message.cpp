#include "service/mail/message.h"

#include "base/digest.h"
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

/// Headers are ASCII: other text goes as an encoded word.
std::string headerText(const std::string& value) {
    return isAscii(value) ? value : "=?UTF-8?B?" + toBase64(value) + "?=";
}

std::string header(const std::string& name, const std::string& value) {
    return name + ": " + headerText(oneLine(value)) + "\n";
}

std::string domainOf(const std::string& address) {
    return address.substr(address.find('@') + 1);
}

} // namespace

std::string composeMessage(const Mail& mail, const std::string& from, std::int64_t nowMs) {
    return header("From", "Quillbrook <" + from + ">") + header("To", mail.to) + header("Subject", mail.subject) +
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
        return byte <= ' ' || byte == 0x7f || c == '<' || c == '>';
    };
    const std::size_t at = address.find('@');
    return at != std::string::npos && at > 0 && at + 1 < address.size() &&
           address.find('@', at + 1) == std::string::npos && std::ranges::none_of(address, unfit);
}

} // namespace qb::service
