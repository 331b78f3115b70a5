/*
 * Runs an operation by name, and tells a missing one, or one whose callback is empty, from one
 * that returned an empty value.
 */
#include "platform/net/client_operations.h"

namespace qb {

std::optional<Value> ClientOperations::invoke(const std::string& name, const Value& arguments) const {
    const auto found = _operations.find(name);
    if (found == _operations.end() || !found->second)
        return std::nullopt;
    Value result;
    found->second(arguments, result);
    return result;
}

} // namespace qb
