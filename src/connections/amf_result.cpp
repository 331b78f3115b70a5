/*
 * Unpacks an answer in member order: the status decides the message, and `whole` takes the answer
 * last.
 */
#include "connections/amf_result.h"

namespace qb {

AMFResult::AMFResult(Value answer)
    : statusCode(answer["statusCode"].toUint()),
      statusMessage(statusCode ? answer["statusMessage"].text() : "The server's answer could not be read."),
      data(answer["data"]), whole(std::move(answer)) {}

} // namespace qb
