#pragma once

#include "model/fwd.h"
#include "ui/panels/up_panel.h"

namespace qb {

class AnnotationTools;
class IconButton;

/// The upper tool bar of an annotated viewer: back to the files, the trash for those who may delete, and the
/// annotation tools while the annotations are shown and the user may draw. The file page shows it in its header.
class ViewerUpPanel : public UpPanel {
public:
    static constexpr double FULL_SCREEN_MARGIN = 50;
    static constexpr Color TRASH_GLOW = 0xFF0000;
    static constexpr double FULL_SCREEN_ALPHA = 0.6;

    /// `viewerDownloads` offers the download to a user whose role is "viewer".
    ViewerUpPanel(Ref<Task> task, Ref<AnnotationTools> tools, bool viewerDownloads = true);

    const Ref<IconButton>& btnUp() const { return _btnUp; }
    const Ref<IconButton>& btnDownload() const { return _btnDownload; }
    /// Empty for a user who may not delete.
    const Ref<IconButton>& btnTrash() const { return _btnTrash; }

    /// Lays the tools out anew for the view and for whether the annotations are hidden.
    void fill(bool fullScreen);
    /// In full screen the bar lies over the top of the viewer; it goes back to the page's header after.
    void moveInto(Sprite& viewer, double width);
    void moveBack();

protected:
    void build() override;

private:
    Ref<Task> _task;
    Ref<AnnotationTools> _tools;
    const bool _viewerDownloads;
    Ref<IconButton> _btnUp;
    Ref<IconButton> _btnDownload;
    Ref<IconButton> _btnTrash;
    struct Home {
        Sprite* parent = nullptr;
        double x = 0, y = 0, width = 0;
    };
    Home _home;
};

} // namespace qb
