#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qb {

class Container;
class TextInput;

/// The addresses typed into an invite form, once each is found to be one. The input's text is normalised to addresses
/// separated by semicolons first; the first piece that is no address is selected there and named in a balloon over
/// the form, and then there are none.
std::optional<std::vector<std::string>> invitedAddresses(TextInput& input, Container& form);

} // namespace qb
