#pragma once

#include "ui/core/container.h"

#include <string_view>

namespace qb {

class IconButton;
class Loader;
class VBox;

/// A 100 by 100 square that shows a user picture or an account logo stretched to fit, or the default picture. A tap
/// on it announces `TAPPED`; the corner button, shown only over a loaded picture, announces `REMOVE`.
class PictureSquare : public Container {
public:
    static constexpr EventName<> TAPPED{"pictureTapped"};
    static constexpr EventName<> REMOVE{"pictureRemove"};
    static constexpr double SIDE = 100;

    /// Names the tap area and the corner button for those who look for them.
    explicit PictureSquare(std::string name);

    /// An empty address shows the default picture. One that fails to load does too.
    void show(const std::string& address);
    void showDefault();
    bool showsPicture() const;
    const Ref<IconButton>& removeButton() const { return _remove; }
    const Ref<Sprite>& tapArea() const { return _tapArea; }
    void close();

protected:
    void build() override;

private:
    void onLoaded();

    std::string _name;
    Ref<Sprite> _picture;
    Ref<Sprite> _tapArea;
    Ref<IconButton> _remove;
    Ref<Loader> _loader;
};

/// `body` with `caption` over it and "Tap to change" under it, a small gap apart, sized to its measure: the columns
/// of the user picture, the account logo and the user colour.
Ref<VBox> tapToChangeColumn(std::string_view caption, const Ref<DisplayObject>& body);

} // namespace qb
