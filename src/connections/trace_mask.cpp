/*
 * Turns arguments, answers and records into JSON for the trace. Values are hidden in two ways: by
 * method, where whole positions or the whole data of an answer are replaced, and by key, where
 * nested values are walked. The other two methods end in record(), so the key check applies to
 * them too.
 */
#include "connections/trace_mask.h"

#include "base/json.h"
#include "base/pattern.h"
#include "connections/amf_service_method.h"

#include <map>

namespace qb {

namespace {

constexpr const char* MASK = "***";

/// The methods that handle secrets, each with the number of its leading arguments that are none.
const std::map<std::string_view, std::size_t> OPEN_ARGUMENTS = {
    {AMFServiceMethod::LOGIN, 1},
    {AMFServiceMethod::SIGN_UP, 0},
    {AMFServiceMethod::CHANGE_PASSWORD, 0},
    {AMFServiceMethod::LOGIN_GOOGLE, 0},
    {AMFServiceMethod::GET_GOOGLE_DETAILS, 0},
    {AMFServiceMethod::GOOGLE_SET_REFRESH_TOKEN, 1},
    {AMFServiceMethod::GOOGLE_GET_REFRESH_TOKEN, 1},
};

bool isSecretKey(const std::string& key) {
    // Matches anywhere in the key: "refreshToken" and "SESSION_ID" are hidden, "userId" is not.
    static const Pattern secret("session_?id|token|password", Pattern::Case::IGNORED);
    return secret.foundIn(key);
}

Value masked(const Value& value) {
    if (!value.isList() && !value.isRecord())
        return value;
    // A new container is filled, so the caller's value keeps its real fields.
    Value copy = value.isList() ? Value::list() : Value::record();
    for (const auto& [key, field] : value.entries())
        copy.set(key, isSecretKey(key) ? MASK : masked(field));
    return copy;
}

} // namespace

std::string TraceMask::arguments(std::string_view method, const std::vector<Value>& arguments) {
    Value shown = arguments;
    // For LOGIN position 0 stays and all from 1 on are masked; for SIGN_UP masking starts at 0.
    if (const auto open = OPEN_ARGUMENTS.find(method); open != OPEN_ARGUMENTS.end())
        for (std::size_t position = open->second; position < shown.size(); ++position)
            shown.setAt(position, MASK);
    return record(shown);
}

std::string TraceMask::answer(std::string_view method, const Value& answer) {
    // The status code stays readable, while the data is masked whole, whatever its keys are
    // called.
    if (OPEN_ARGUMENTS.contains(method))
        return record(Value::record({{"statusCode", answer["statusCode"]}, {"data", MASK}}));
    return record(answer);
}

std::string TraceMask::record(const Value& record) {
    return toJson(masked(record));
}

} // namespace qb
