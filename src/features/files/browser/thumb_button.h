#pragma once

#include "model/fwd.h"
#include "model/view_modes.h"
#include "ui/controls/pressable.h"
#include "ui/core/container.h"

#include <string>

namespace qb {

class DownloadBar;
class IconImage;
class Loader;
class MouseEvent;
class TextField;
class ThumbRenamer;
class ToggleIconButton;
struct Icon;

/// One thumbnail of a file browser: an account, workspace, project or file with its picture, name, marks and upload
/// state, or the browser's add thumbnail when it has no item. It reports taps, Space or Enter while it has the focus as
/// a tap on its mark, and renames its item in place.
class ThumbButton : public Container, public Pressable {
public:
    static constexpr EventName<> THUMB_CLICK_EVENT{"thumbClick"};
    /// After the service has accepted a file's new name.
    static constexpr EventName<> THUMB_EDIT_NAME_EVENT{"thumbEditNameClick"};
    /// A release this far from its press, or farther, is a drag and no tap.
    static constexpr double TAP_DISTANCE = 30;
    /// A press on the name held this long asks for the name editor.
    static constexpr double RENAME_HOLD_MS = 300;

    explicit ThumbButton(std::string url = {}, unsigned thumbWidth = 90, unsigned thumbHeight = 80,
                         Ref<DisplayObject> defaultPicture = {});

    /// The stock pictures that the service gives a video or an image whose preview is not made yet.
    static std::string stockVideoPreview();
    static std::string stockImagePreview();

    const std::string& url() const { return _url; }
    unsigned thumbWidth() const { return _thumbWidth; }
    unsigned thumbHeight() const { return _thumbHeight; }

    const Ref<Place>& data() const { return _data; }
    /// Set once, right after creation.
    void setData(const Ref<Place>& item);
    const std::string& label() const { return _label; }
    void setLabel(const std::string& label);

    bool selected() const { return _selected; }
    void setSelected(bool selected);
    GalleryMode currentMode() const { return _mode; }
    void setCurrentMode(GalleryMode mode);
    void updateCurrentMode();
    void updateDownloadProgress();
    /// Lets go of the item, the picture load, the editor and every listener.
    void remove();

    /// What a person sees of the marks.
    const std::string& statusText() const;
    bool showsNewMark() const;
    bool showsCommentMark() const;
    bool showsStarMark() const;
    const Ref<ToggleIconButton>& modeIcon() const { return _modeIcon; }
    const Ref<DisplayObject>& picture() const { return _picture; }

protected:
    void build() override;
    void draw() override;
    /// Inside its edge, which clips what it holds.
    Rect focusRing() const override;
    void activateByKey() override;

private:
    bool isStub() const;
    void updateInput();
    Ref<Task> file() const;
    void choosePicture();
    void showPicture(const Ref<DisplayObject>& picture, bool fade = true);
    void showDefaultPicture();
    void fitPicture(DisplayObject& picture) const;
    void showIcon(const Icon& icon);
    void loadPicture(const std::string& address, bool keep);
    void onPictureLoaded(const std::string& tag);
    void reloadPicture();

    void updateMarks();
    void showStatus(const std::string& text);
    void onProgress();
    void placeMarks();
    void placeStatus();

    void onPress(MouseEvent& press);
    void onRelease(MouseEvent& release);
    void tap(bool onModeIcon);
    void onNamePressed(MouseEvent& press);
    bool openRenamer();
    void onRenameShown(const std::string& name);
    void onRenameAccepted();
    void onRenameRefused();

    std::string _url;
    unsigned _thumbWidth;
    unsigned _thumbHeight;
    Ref<DisplayObject> _defaultPicture;
    Ref<Place> _data;
    std::string _label;
    bool _selected = false;
    GalleryMode _mode = GalleryMode::NORMAL;

    Ref<Sprite> _backdrop;
    Ref<DisplayObject> _picture;
    /// The upload state's icon while it stands in for the picture.
    Ref<DisplayObject> _uploadIcon;
    Ref<Loader> _loader;
    Ref<TextField> _name;
    Ref<TextField> _status;
    bool _statusIsState = false;
    Ref<IconImage> _newMark;
    Ref<IconImage> _commentMark;
    Ref<IconImage> _starMark;
    Ref<ToggleIconButton> _modeIcon;
    Ref<DownloadBar> _downloadBar;
    Ref<ThumbRenamer> _renamer;

    Point _pressAt;
    double _namePressedAt = -1;
    bool _releaseOnModeIcon = false;
};

} // namespace qb
