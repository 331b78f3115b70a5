#pragma once

#include <cstddef>
#include <functional>

namespace qb {

/// How much of a text a label can keep: the most characters, up to `count`, for which `fits` holds, where fewer always
/// fit when more do. None when not even one fits.
std::size_t mostThatFit(std::size_t count, const std::function<bool(std::size_t kept)>& fits);

} // namespace qb
