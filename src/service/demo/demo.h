// A few users and a shared workspace with media, for trying Quillbrook out.
#pragma once

#include <string>
#include <vector>

namespace qb::service {

class Call;

struct DemoLogin {
    std::string email;
    std::string password;
    std::string role;
};

/// Adds the demo once. Only hashes are kept, so each later run issues new passwords, which work beside the old.
std::vector<DemoLogin> setUpDemo(Call& call);

} // namespace qb::service
