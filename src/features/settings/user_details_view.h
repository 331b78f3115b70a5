#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class Loader;
class TextField;

/// One user's picture and contact lines in an opened row of the users page: each label stands over its value, and
/// the view is cropped to the width that its row gives it.
class UserDetailsView : public Container {
public:
    static constexpr double PICTURE_SIDE = 100;
    /// A view with a picture is never lower than the picture in its frame.
    static constexpr double LEAST_HEIGHT_WITH_PICTURE = 101;

    /// `excluded` names the keys of the details to leave out, such as "email" or "officePhone".
    explicit UserDetailsView(const Ref<User>& user, std::vector<std::string> excluded = {});

    void setWidth(double width) override;
    /// Writes the lines again from the user, whose group may have changed, and takes the text's height.
    void refreshFields();
    const Ref<TextField>& details() const { return _details; }
    void close();

protected:
    void build() override;

private:
    void loadPicture();
    void onPictureLoaded();
    double textLeft() const;

    Ref<User> _user;
    std::vector<std::string> _excluded;
    Ref<Sprite> _pictureFrame;
    Ref<Loader> _loader;
    Ref<TextField> _details;
};

} // namespace qb
