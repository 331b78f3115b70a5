// Users' pictures and accounts' logos. Each gets a new name, because clients cache them by address.
#pragma once

#include <string>

namespace qb::service {

class StateFolder;

/// These return the picture's name, and throw ProgramFailure when `source` is no picture.
std::string storeUserPicture(const StateFolder& folder, const std::string& source);
std::string storeAccountLogo(const StateFolder& folder, const std::string& source);

/// `size` is "s", "m" or "accountlogo".
std::string picturePath(const StateFolder& folder, const std::string& size, const std::string& name);
bool hasUserPicture(const StateFolder& folder, const std::string& name);

} // namespace qb::service
