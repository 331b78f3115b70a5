/*
 * Each PAIR line gives one glyph description to two constants, the _BW and the _COLOR one, so a
 * transport icon is changed in one place; DRAWING_FRAME_ICON stands alone, its art drawn over a
 * blank yellow base.
 */
#include "ui/assets/vp_icon_assets.h"

#include "embedded/art_bookmark.h"
#include "ui/assets/icon_style.h"

#define PAIR(...) QB_ICON_PAIR(VPIconAssets, __VA_ARGS__)

namespace qb {

using namespace icon_style;

PAIR(PLAY_ICON_BW, PLAY_ICON_COLOR, glyph("play", ACTION));
PAIR(PAUSE_ICON_BW, PAUSE_ICON_COLOR, glyph("pause", ACTION));
PAIR(NEXTFRAME_ICON_BW, NEXTFRAME_ICON_COLOR, glyph("step-forward", ACTION));
PAIR(PREVFRAME_ICON_BW, PREVFRAME_ICON_COLOR, glyph("step-backward", ACTION));
PAIR(FIRSTFRAME_ICON_BW, FIRSTFRAME_ICON_COLOR, glyph("skip-backward", ACTION));
PAIR(LASTFRAME_ICON_BW, LASTFRAME_ICON_COLOR, glyph("skip-forward", ACTION));
QB_ICON(VPIconAssets, DRAWING_FRAME_ICON, Icon::blank(5, 47, AppColors::YELLOW).drawing(embedded::art_bookmark));

} // namespace qb
