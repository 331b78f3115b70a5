#pragma once

namespace qb {

struct AMFResult;

/// The status with which a cloud store asks the user to grant access first.
inline constexpr unsigned NO_CLOUD_ACCESS = 15401;

/// Whether the answer asks for a grant; if so, its page is opened in the system browser.
bool openGrantPageFor(const AMFResult& answer);

} // namespace qb
