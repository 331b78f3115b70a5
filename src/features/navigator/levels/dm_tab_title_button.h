#pragma once

#include "ui/controls/accordion/tab_title_button.h"

namespace qb {

/// What the items of a level have to report.
struct LevelMarks {
    bool hasChanges = false;
    bool hasNew = false;
    bool hasUpload = false;
    bool hasActiveUpload = false;

    bool operator==(const LevelMarks&) const = default;
};

/// The title of a navigator level: with its add button while it is open, and its summary markers while it is closed.
class DMTabTitleButton : public TabTitleButton {
public:
    const Ref<Sprite>& btnAdd() const { return _btnAdd; }
    bool enableAdd() const { return contains(_btnAdd); }
    void setEnableAdd(bool enable);
    /// An empty text removes it.
    void setAddToolTip(const std::string& text);
    void setEnabled(bool enabled) override;

    const LevelMarks& marks() const { return _marks; }
    void setMarks(const LevelMarks& marks);

    /// Each fades the other out.
    void showButtonAdd() { fade(true); }
    void showMarkers() { fade(false); }

protected:
    void build() override;
    void draw() override;

private:
    void makeButtonAdd();
    void fade(bool toButton);

    Ref<Sprite> _btnAdd;
    Ref<Sprite> _markers;
    Ref<DisplayObject> _changesDot;
    Ref<DisplayObject> _newDot;
    Ref<DisplayObject> _uploadArrow;
    LevelMarks _marks;
};

} // namespace qb
