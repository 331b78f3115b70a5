/*
 * Draws one place's row in the navigator and keeps it current through handlers on the place's
 * fields. A changed flag, mark or upload rebuilds the whole set of markers from the place's
 * present state, so no marker is updated singly. A file's download is the exception: it has a bar
 * that stays and moves on. Handlers are added in `build` under this row and dropped in `remove`.
 */
#include "features/navigator/levels/dm_renderer.h"

#include "model/places/account.h"
#include "model/places/stub_task.h"
#include "model/places/task.h"
#include "platform/display/icon_image.h"
#include "ui/assets/icon_assets.h"
#include "ui/controls/sliders/download_bar.h"
#include "ui/core/circle_shape.h"
#include "ui/core/name_label.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

constexpr double BADGE_MARGIN = 8;
constexpr double MARKER_SLOT_WIDTH = 16;
constexpr double MARKERS_MIDDLE_Y = 42;
constexpr Size DOWNLOAD_BAR_SIZE{90, 9};
/// The dots of a place that is new, or changed, and not yet seen.
constexpr double UNSEEN_DOT_RADIUS = 3;
/// A file that waits for its creation is shown faded, and cannot be chosen before it exists.
constexpr double WAITING_ALPHA = 0.5;

} // namespace

// The base is initialised before `_place`, so the name is read and the place handed over while the
// parameter still holds it; the move comes last.
DMRenderer::DMRenderer(Ref<Place> place) : AccordionTabRenderer(place->name(), place), _place(std::move(place)) {}

void DMRenderer::build() {
    AccordionTabRenderer::build();
    // Other rows leave `_ownerBadge` null, which `draw` tests before it makes room for the badge.
    if (_place.is<Account>() && _place->role == UserRole::OWNER) {
        _ownerBadge = add<IconImage>(IconAssets::ACCOUNT_OWNER);
        _ownerBadge->setMouseEnabled(true);
        ToolTipManager::registerToolTip(_ownerBadge, "Your Account");
    }
    _place->addHandler(this, &DMRenderer::showName, "name");
    _place->addHandler(this, &DMRenderer::showMarkers, "isFlag");
    for (const char* field : {"isNew", "isChanged"})
        _place->addHandler(
            this, [this] { showMarkers(); }, field);
    _place->addHandler(this, &DMRenderer::onUploadChanged, "hasActiveUpload");
    // Files show a download as a bar, other places as a marker, so the same field gets a different
    // handler.
    if (_place.is<Task>()) {
        for (const char* field : {"hasActiveDownload", "downloadProgressChanged"})
            _place->addHandler(
                this, [this] { updateDownloadProgress(); }, field);
        // A download may already be running when the row is built, and no change would announce
        // it.
        updateDownloadProgress();
    } else {
        _place->addHandler(
            this, [this] { showMarkers(); }, "hasActiveDownload");
    }
    showMarkers();
    if (_place.is<StubTask>()) {
        setAlpha(WAITING_ALPHA);
        // Called for its side effect: on a waiting file it switches the mouse off, as it does for
        // files that are selected.
        setSelected(false);
    }
}

void DMRenderer::remove() {
    // The handlers point at this row, and the place can live on after it.
    _place->removeHandlers(this);
    AccordionTabRenderer::remove();
}

void DMRenderer::setSelected(bool selected) {
    AccordionTabRenderer::setSelected(selected);
    _txt->setColor(selected ? AppColors::ACCENT : TEXT_COLOR_NORMAL);
    if (_place.is<Task>()) {
        // A selected file takes no clicks, so it can't be picked a second time until it is
        // deselected. Places that aren't files keep the mouse even when selected.
        const bool pickable = !selected && !_place.is<StubTask>();
        setMouseEnabled(pickable);
        setMouseChildren(pickable);
    }
}

void DMRenderer::draw() {
    AccordionTabRenderer::draw();
    if (_ownerBadge) {
        // On a row 200 wide, a badge 16 wide stands at x = 200 - 8 - 16 = 176. The name is then
        // cut to end where the badge begins, with a width of at least 0.
        _ownerBadge->setPosition(_width - BADGE_MARGIN - _ownerBadge->width(), (_height - _ownerBadge->height()) / 2);
        _txt->setWidth(std::max(0.0, _ownerBadge->x() - _txt->x()));
    }
    if (_downloadBar)
        _downloadBar->setPosition(_width - DOWNLOAD_BAR_SIZE.width, _height - DOWNLOAD_BAR_SIZE.height);
}

void DMRenderer::showName() {
    _txt->setText(_place->name());
}

void DMRenderer::showMarkers() {
    for (const Ref<DisplayObject>& marker : std::exchange(_markers, {}))
        removeChild(marker);
    const Ref<CompanyEntity> entity = _place.as<CompanyEntity>();
    if (!entity)
        return;
    // Slots count from the left edge of the name, 16 pixels apart. With a star and an upload, the
    // star takes slot 0, the upload 1, and the dots start at 2. With a star and a download alone,
    // slot 1 stays free, the download takes 2, and the dots start at 3.
    const int uploadSlot = entity->isFlag() ? 1 : 0;
    if (entity->isFlag())
        addMarker(IconAssets::STAR_ICON_BLUE_SMALL, 0);
    if (entity->hasActiveUpload())
        addMarker(IconAssets::ARROW_UP_ICON_COLOR, uploadSlot);
    const bool showsDownload = entity->hasActiveDownload() && !entity.is<Task>();
    if (showsDownload)
        addMarker(IconAssets::ARROW_UP_ICON_BW, uploadSlot + 1);
    // The download marker keeps the upload marker's place free, so the dots come after both.
    int slot = showsDownload ? uploadSlot + 2 : uploadSlot + (entity->hasActiveUpload() ? 1 : 0);
    if (entity->isNew())
        addDot(CompanyEntity::NEW_COLOR, slot++);
    if (entity->isChanged())
        addDot(CompanyEntity::CHANGE_COLOR, slot);
}

void DMRenderer::addDot(Color color, int slot) {
    const auto dot = add<CircleShape>(UNSEEN_DOT_RADIUS, color);
    dot->setPosition(_txt->x() + slot * MARKER_SLOT_WIDTH, MARKERS_MIDDLE_Y - UNSEEN_DOT_RADIUS);
    _markers.push_back(dot);
}

void DMRenderer::addMarker(const Icon& icon, int slot) {
    const auto marker = add<IconImage>(icon);
    // Icons are centred on the same middle line as the dots: one 12 high gets y = 42 - 6 = 36.
    marker->setPosition(_txt->x() + slot * MARKER_SLOT_WIDTH, MARKERS_MIDDLE_Y - marker->height() / 2);
    _markers.push_back(marker);
}

void DMRenderer::onUploadChanged() {
    // A file first passes the change on to the places above it, then the row redraws its own
    // markers.
    if (const Ref<Task> file = _place.as<Task>())
        file->updateUploadMarksAbove();
    showMarkers();
}

// Only for rows of files: `file` is used untested, and `build` calls and registers this in its
// `Task` branch alone.
void DMRenderer::updateDownloadProgress() {
    const Ref<Task> file = _place.as<Task>();
    // Taking the bar out of the member makes `draw` skip it, and the next download builds a new
    // one.
    if (!file->hasActiveDownload())
        return removeChild(std::exchange(_downloadBar, {}));
    if (!_downloadBar) {
        _downloadBar = add<DownloadBar>(DOWNLOAD_BAR_SIZE.width, DOWNLOAD_BAR_SIZE.height);
        // Only `draw` positions the bar, so a new one is placed at once.
        draw();
    }
    _downloadBar->setDownloadProgress(file->activeDownloadProgress());
}

} // namespace qb
