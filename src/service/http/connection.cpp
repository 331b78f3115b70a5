#include "service/http/connection.h"

namespace qb::service {
namespace {

/// What a connection may keep between answers.
constexpr std::size_t KEPT_BUFFER = 64 * 1024;

} // namespace

void Connection::clearOutput() {
    sent = 0;
    out.clear();
    if (out.capacity() > KEPT_BUFFER)
        std::string().swap(out);
}

void Connection::compactInput() {
    in.erase(0, taken);
    taken = 0;
    if (in.empty() && in.capacity() > KEPT_BUFFER)
        std::string().swap(in);
}

} // namespace qb::service
