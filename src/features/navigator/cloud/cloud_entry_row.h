#pragma once

#include "ui/controls/lists/i_list_renderer.h"

#include <optional>

namespace qb {

class Checkbox;
class HBox;
class IconImage;
class TextField;
struct Icon;

/// A row of the cloud import forms: an icon, the name, the size of a file and a tick box, 50 pixels high.
///
/// A release counts only where the press was, so that dragging the list neither ticks nor opens anything. A release
/// on the tick box, or anywhere on a file, flips the tick; elsewhere on a folder it opens the folder, and on ".." it
/// goes up.
class CloudEntryRow : public IListRenderer {
public:
    static constexpr double HEIGHT = 50;

    bool selected() const override;
    /// Announces nothing.
    void setSelected(bool selected) override;
    bool isFolder() const { return _isFolder; }
    bool isUpLevel() const { return _isUpLevel; }

protected:
    /// An empty `sizeText` shows none.
    CloudEntryRow(const Icon& icon, std::string name, std::string sizeText, bool isFolder, bool isUpLevel);

    void build() override;
    void draw() override;

    virtual void announceTicked() = 0;
    virtual void announceOpen() = 0;
    virtual void announceUp() = 0;

private:
    double screenY() const;
    void onRelease(class MouseEvent& event);

    const Icon& _icon;
    std::string _name;
    std::string _sizeText;
    bool _isFolder;
    bool _isUpLevel;
    Ref<HBox> _row;
    Ref<IconImage> _iconImage;
    Ref<TextField> _nameText;
    Ref<TextField> _sizeField;
    Ref<Checkbox> _box;
    std::optional<double> _pressedAt;
};

} // namespace qb
