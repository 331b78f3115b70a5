#pragma once

#include "features/files/media_viewer.h"
#include "model/fwd.h"

namespace qb {

class Loader;

/// Stands for a media while no viewer shows it: the file's preview picture, fitted to the page's width. For a
/// document or an image that is the first page, which comments then point at.
class PreviewViewer : public MediaViewer {
public:
    static constexpr double EMPTY_HEIGHT = 200;
    static constexpr double MAX_HEIGHT = 600;
    static constexpr double MIN_HEIGHT = 100;

    PreviewViewer(Ref<Task> task, Frames frames);

    Frames frames() const override { return _frames; }
    /// The picture keeps within it, so that the comments below begin on the screen.
    void setVisibleHeight(double height) override;
    void remove() override;
    const Ref<DisplayObject>& picture() const { return _picture; }

protected:
    void build() override;
    void draw() override;

private:
    void onLoaded();
    void showIcon();

    Ref<Task> _task;
    const Frames _frames;
    Ref<Loader> _loader;
    Ref<DisplayObject> _picture;
    double _visibleHeight = 0;
};

} // namespace qb
