#pragma once

#include "features/files/browser/file_period.h"
#include "model/fwd.h"
#include "model/view_modes.h"
#include "ui/controls/lists/list_renderer.h"

namespace qb {

class DownloadBar;
class TextField;
class ToggleIconButton;

/// The row of one stored file in the list browser: name, size, creation time, the mode's mark and the download bar.
class FileListRenderer : public ListRenderer {
public:
    /// A click on the name in the normal mode.
    static constexpr EventName<> EVENT_GO_TO_TASK{"goToTask"};

    explicit FileListRenderer(const ListItem& item);

    StoredFile file() const { return StoredFile::from(_data); }
    /// "12.5Mb", or "0.98Gb" from 1000 on.
    static std::string sizeText(double megabytes);
    /// The date and the time, three blanks apart.
    static std::string dateText(double createdMs);

    GalleryMode currentMode() const { return _mode; }
    void setCurrentMode(GalleryMode mode);
    void setSelected(bool selected) override;
    void updateDownloadProgress();

    const Ref<ToggleIconButton>& modeIcon() const { return _modeIcon; }
    const Ref<TextField>& nameText() const { return _text; }

protected:
    void build() override;
    void draw() override;
    void clickHandler(MouseEvent& event) override;
    /// Opens the file, as a click on its name does, where its name opens it; else marks it as a click does.
    void activateByKey() override;
    void formatText() override {}

private:
    Ref<Task> fileItem() const;
    void rebuildModeIcon();

    Ref<TextField> _size;
    Ref<TextField> _date;
    Ref<ToggleIconButton> _modeIcon;
    Ref<DownloadBar> _downloadBar;
    GalleryMode _mode = GalleryMode::NORMAL;
};

} // namespace qb
