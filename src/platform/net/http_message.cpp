/*
 * Finds a header of an answer and encodes form fields.
 */
#include "platform/net/http_message.h"

#include "base/text.h"

namespace qb {

std::string HttpResponse::header(std::string_view name) const {
    // Of repeated headers the first wins.
    for (const auto& [key, value] : headers)
        if (compareIgnoringCase(key, name) == 0)
            return value;
    return {};
}

std::string formEncoded(const HttpFields& fields) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields)
        pairs.push_back(percentEncoded(name) + '=' + percentEncoded(value));
    return join(pairs, "&");
}

} // namespace qb
