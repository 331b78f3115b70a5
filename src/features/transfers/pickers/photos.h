#pragma once

#include "platform/system/device/photo_library.h"

#include <string>

namespace qb {

/// What the pickers of an iOS device share.

bool canBrowsePhotos();
/// A picked photo has no name of its own, and is called a JPEG whatever its format.
std::string photoFileName(int number);
/// The library's browsers take the client out of full-screen mode. Does nothing on other systems.
void restoreFullScreen();

} // namespace qb
