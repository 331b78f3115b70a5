#pragma once

#include "model/view_modes.h"
#include "ui/controls/lists/complex_list_check_renderer.h"

namespace qb {

struct FileGroup;
class ToggleIconButton;

/// The heading row of one day or month of the list browser. It folds its file rows open and shut, and in a mode marks
/// or unmarks all of them at once; a file row that is marked marks it too.
class DateComplexListCheckRenderer : public ComplexListCheckRenderer {
public:
    explicit DateComplexListCheckRenderer(const CheckItem& item);
    /// The heading of one group, already open, with a row for each of its files; marking it marks them all.
    static Ref<DateComplexListCheckRenderer> ofGroup(const FileGroup& group);
    /// The height of the row of `ofGroup` for so many files, before it is made.
    static double groupHeight(int files);

    GalleryMode currentMode() const { return _mode; }
    void setCurrentMode(GalleryMode mode);
    void setSelected(bool selected) override;

    const Ref<ToggleIconButton>& modeIcon() const { return _modeIcon; }

protected:
    void build() override;
    void draw() override;
    void clickHandler(MouseEvent& event) override;
    void formatText() override {}
    Ref<List> createList() override;

    bool onModeIcon(const MouseEvent& event) const;
    void toggleByIcon();

    Ref<ToggleIconButton> _modeIcon;
    GalleryMode _mode = GalleryMode::NORMAL;

private:
    void onFileSelected();
};

} // namespace qb
