// The pictures, document, film and tune of the demo workspace, all drawn or computed here.
#pragma once

#include <string>

namespace qb::service {

enum class TimeOfDay { Dawn, Dusk };

/// Each writes one file, and may leave others beside it whose names begin with `path`.
void writePoster(const std::string& path, TimeOfDay time);
void writeBrief(const std::string& path);
void writeTeaser(const std::string& path);
void writeTheme(const std::string& path);

} // namespace qb::service
