#pragma once

#include <string>

namespace qb {

/// The system clipboard, for plain text.
class Clipboard {
public:
    Clipboard() = delete;

    static std::string text();
    static void setText(const std::string& text);
};

} // namespace qb
