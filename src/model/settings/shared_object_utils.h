#pragma once

#include <optional>
#include <string>

namespace qb {

/// The store "quillbrook-application": texts by key. Every change is flushed at once.
class SharedObjectUtils {
public:
    SharedObjectUtils() = delete;

    /// Opens the store. Until then values live in memory.
    static void init();

    static bool hasValue(const std::string& key);
    static std::optional<std::string> getValue(const std::string& key);
    static void setValue(const std::string& key, const std::string& text);
    static void removeValue(const std::string& key);
};

} // namespace qb
