#pragma once

#include "model/fwd.h"
#include "ui/controls/accordion/accordion_tab_renderer.h"

namespace qb {

class DownloadBar;
struct Icon;

/// The row of one place in the navigator. It follows the place's name, star, unseen marks, uploads and downloads by
/// itself.
class DMRenderer : public AccordionTabRenderer {
public:
    explicit DMRenderer(Ref<Place> place);

    const Ref<Place>& place() const { return _place; }
    void setSelected(bool selected) override;
    void remove() override;

protected:
    void build() override;
    void draw() override;

private:
    void showName();
    void showMarkers();
    void addMarker(const Icon& icon, int slot);
    void addDot(Color color, int slot);
    void onUploadChanged();
    void updateDownloadProgress();

    Ref<Place> _place;
    Ref<DisplayObject> _ownerBadge;
    std::vector<Ref<DisplayObject>> _markers;
    Ref<DownloadBar> _downloadBar;
};

} // namespace qb
