#pragma once

#include <functional>
#include <map>
#include <string>

namespace qb::driver {

/// Something for `quillbrook-driven --scene NAME` to put on the stage. Define one at namespace scope in
/// support/scenes/.
struct Scene {
    using Table = std::map<std::string, std::function<void()>>;

    /// The scene that starts the client itself, and the one taken when none is named.
    static constexpr const char* APPLICATION = "application";

    Scene(std::string name, std::function<void()> start) { all().emplace(std::move(name), std::move(start)); }

    static Table& all() {
        static Table scenes;
        return scenes;
    }
};

} // namespace qb::driver
