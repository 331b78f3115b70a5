#pragma once

#include "model/view_modes.h"

namespace qb {

class ActionPanel;

/// Whose panel the texts are for: the two browsers word a few of them differently.
enum class BrowserKind { LIST, THUMBNAILS };

/// Gives the action panel the texts of a mode, and its count back to 0. `accounts` is true where the browser lists
/// the accounts.
void applyModeTexts(ActionPanel& panel, GalleryMode mode, BrowserKind browser, bool accounts = false);

} // namespace qb
