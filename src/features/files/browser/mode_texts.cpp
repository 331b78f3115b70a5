/*
 * Words the action panel for a mode: a table gives the button and the empty selection their texts,
 * exceptions for one browser are laid over them, and the count restarts at 0.
 */
#include "features/files/browser/mode_texts.h"

#include "features/files/browser/action_panel.h"

#include <array>

namespace qb {
namespace {

struct ModeTexts {
    GalleryMode mode;
    const char* action;
    const char* none;
};

constexpr std::array<ModeTexts, 4> MODE_TEXTS{{
    {GalleryMode::DELETE_MODE, "Delete", "Select items\nto delete"},
    {GalleryMode::FLAG_MODE, "Star", "Select itmes\nto star"},
    {GalleryMode::DOWNLOAD_MODE, "Download", "Select items\nto download"},
    {GalleryMode::COPY_MOVE_MODE, "Copy", "Select items\nto copy"},
}};

} // namespace

void applyModeTexts(ActionPanel& panel, GalleryMode mode, BrowserKind browser, bool accounts) {
    // A mode without a table entry, such as the normal one, keeps the panel's previous two texts.
    for (const ModeTexts& texts : MODE_TEXTS) {
        if (texts.mode != mode)
            continue;
        panel.actionBtnLabel = texts.action;
        panel.noSelectionLabel = texts.none;
    }
    // Must follow the loop, which would otherwise put the table's text back.
    if (mode == GalleryMode::DELETE_MODE && browser == BrowserKind::THUMBNAILS && accounts)
        panel.noSelectionLabel = "Select account to remove";
    const bool spaced = mode == GalleryMode::DOWNLOAD_MODE && browser == BrowserKind::LIST;
    panel.oneItemSelectedLabel = spaced ? "One item\n selected" : "One item\nselected";
    panel.itemsSelectedLabel = spaced ? "%nn% items\n selected" : "%nn% items\nselected";
    panel.setKeepActionButton(false);
    panel.setFileCount(0);
}

} // namespace qb
