#pragma once

#include <string>

namespace qb {

/// A content that gives its window a caption.
class ITitleProvider {
public:
    virtual std::string title() const = 0;

protected:
    ~ITitleProvider() = default;
};

} // namespace qb
