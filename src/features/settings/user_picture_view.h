#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class IconButton;
class Loader;
class Uploader;
struct AMFResult;

/// The signed-in user's picture on the PROFILE page: a tap uploads a new one, the corner button removes it. A change
/// that the service refuses is put back.
class UserPictureView : public Container {
public:
    static constexpr double SIDE = 100;
    static constexpr std::int64_t LARGEST_FILE = 8388608;

    const Ref<Sprite>& square() const { return _square; }
    /// Shown only over a loaded picture.
    const Ref<IconButton>& removeButton() const { return _remove; }
    /// Made at the first tap.
    const Ref<Uploader>& uploader() const { return _uploader; }
    void close();

protected:
    void build() override;

private:
    void choose();
    void onChosen();
    void onUploaded(const std::string& answer);
    void onUploadFailed();
    void removePicture();
    void setPicture(const std::string& name);
    void onPictureAnswer(const AMFResult& answer, const std::string& previous);
    void loadPicture();
    void onLoaded();
    void showDefault();

    Ref<Sprite> _square;
    Ref<Sprite> _picture;
    Ref<Sprite> _tapArea;
    Ref<IconButton> _remove;
    Ref<Uploader> _uploader;
    Ref<Loader> _loader;
};

} // namespace qb
