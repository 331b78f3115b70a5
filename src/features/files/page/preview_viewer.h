#pragma once

#include "features/files/media_viewer.h"
#include "model/fwd.h"

namespace qb {

class Loader;

/// Stands for a media while no viewer shows it: the file's preview picture, fitted to the page's width.
class PreviewViewer : public MediaViewer {
public:
    static constexpr double EMPTY_HEIGHT = 200;
    static constexpr double MAX_HEIGHT = 600;

    explicit PreviewViewer(Ref<Task> task);

    Frames frames() const override { return Frames::NONE; }
    void remove() override;
    const Ref<DisplayObject>& picture() const { return _picture; }

protected:
    void build() override;
    void draw() override;

private:
    void onLoaded();
    void showIcon();

    Ref<Task> _task;
    Ref<Loader> _loader;
    Ref<DisplayObject> _picture;
};

} // namespace qb
