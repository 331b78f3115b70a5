#pragma once

#include "platform/display/icon.h"

#include <vector>

namespace qb {

/// Every icon that `QB_ICON` defines, so that all can be looked at side by side.
class IconIndex {
public:
    struct Entry {
        std::string_view owner;
        const Icon* icon;
    };

    /// Enters one icon.
    IconIndex(std::string_view owner, const Icon& icon) { list().push_back({owner, &icon}); }

    static const std::vector<Entry>& entries() { return list(); }

private:
    static std::vector<Entry>& list() {
        static std::vector<Entry> all;
        return all;
    }
};

} // namespace qb
