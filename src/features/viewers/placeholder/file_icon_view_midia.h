#pragma once

#include "features/files/media_viewer.h"
#include "model/fwd.h"

namespace qb {

class DownloadBar;
class Loader;
class TextField;
class VBox;

/// Stands for a media that no viewer shows: the file's preview picture, or a blank file, with the name under it and,
/// while the file downloads, the progress of that.
class FileIconViewMidia : public MediaViewer {
public:
    static constexpr double HEIGHT = 200;
    static constexpr double NAME_GAP = 5;
    static constexpr double BAR_GAP = 3;

    FileIconViewMidia(Ref<File> media, Ref<Task> task);

    Frames frames() const override { return Frames::NONE; }
    void remove() override;
    void setVisibleHeight(double height) override;
    double visibleHeight() const { return _visibleHeight; }

    const Ref<TextField>& textField() const { return _name; }
    const Ref<DisplayObject>& picture() const { return _picture; }
    /// Shown only while the file downloads; its room is kept meanwhile.
    const Ref<DownloadBar>& downloadBar() const { return _bar; }

protected:
    void build() override;
    void draw() override;

private:
    void onLoaded();
    void showBlank();
    void fillColumn();
    void followDownload();
    void followProgress();

    Ref<File> _media;
    Ref<Task> _task;
    Ref<Loader> _loader;
    Ref<DisplayObject> _picture;
    Ref<TextField> _name;
    Ref<DownloadBar> _bar;
    Ref<VBox> _column;
    double _visibleHeight = 0;
};

} // namespace qb
