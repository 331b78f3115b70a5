#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class IconButton;
class PictureSquare;
class PictureUpload;
class Uploader;
struct AMFResult;

/// The signed-in user's picture on the PROFILE page: a tap uploads a new one, the corner button removes it. A change
/// that the service refuses is put back.
class UserPictureView : public Container {
public:
    static constexpr double SIDE = 100;

    const Ref<PictureSquare>& square() const { return _square; }
    /// Shown only over a loaded picture.
    const Ref<IconButton>& removeButton() const;
    /// Made at the first tap.
    const Ref<Uploader>& uploader() const;
    void close();

protected:
    void build() override;

private:
    void choose();
    void onUploaded(const std::string& answer);
    void removePicture();
    void setPicture(const std::string& name);
    void onPictureAnswer(const AMFResult& answer, const std::string& previous);
    void loadPicture();

    Ref<PictureSquare> _square;
    Ref<PictureUpload> _upload;
};

} // namespace qb
