#pragma once

#include "base/ref.h"
#include "model/view_modes.h"

namespace qb {

class Sprite;
class ToggleIconButton;

/// Makes the mark of a list row for a mode, as `toggled`; none in the modes that mark nothing. The row's own click
/// flips the mark, so the icon takes no input of its own. In the download mode, a file that is downloading shows the
/// mark that cancels its download.
Ref<ToggleIconButton> makeRowModeIcon(Sprite& row, GalleryMode mode, bool toggled, bool downloading = false);

} // namespace qb
