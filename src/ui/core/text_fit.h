#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace qb {

/// How much of a text a label can keep: the most characters, up to `count`, for which `fits` holds, where fewer always
/// fit when more do. None when not even one fits.
std::size_t mostThatFit(std::size_t count, const std::function<bool(std::size_t kept)>& fits);

/// Which end of a text stays when the rest gives way to "...".
enum class KeptEnd { BEGINNING, END };

/// The whole text when `fits` holds for it, else as many characters of the kept end as fit beside "...". `fits` may
/// write what it is asked about; the caller writes the answer.
std::string fittedText(const std::string& text, KeptEnd kept, const std::function<bool(const std::string&)>& fits);

} // namespace qb
