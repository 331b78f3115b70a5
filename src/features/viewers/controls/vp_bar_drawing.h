#pragma once

#include "features/viewers/controls/vp_bar.h"

#include <map>
#include <vector>

namespace qb {

class DrawingBookmark;

/// The scrub bar of the annotated player: a mark over each seek point that carries strokes, notes or arrows, where
/// marks that would crowd each other merge and show their count, and a click on a mark goes to its seek point; a
/// cover over the whole bar while a conference leader holds the content.
class VPBarDrawing : public VPBar {
public:
    /// Marks closer than this merge into one.
    static constexpr double BOOKMARK_DISTANCE = 5;

    using VPBar::VPBar;
    ~VPBarDrawing() override;

    void addDrawingBookmark(unsigned frame);
    void removeDrawingBookmark(unsigned frame);
    void addNoteBookmark(unsigned frame);
    void addArrowBookmark(unsigned frame);
    void removeNoteBookmark(unsigned frame);
    void clearBookmarks();
    /// The marks shown, left to right as they were placed.
    const std::vector<Ref<DrawingBookmark>>& bookmarks() const { return _shownMarks; }

    bool lockContent() const;
    void setLockContent(bool locked);
    void remove() override;

protected:
    void build() override;
    void draw() override;
    void onPeriodChange() override;

private:
    struct Marks {
        bool draw = false;
        bool note = false;
    };

    void addNote(unsigned frame, const char* type);
    void drawMarks();
    void drawBookmark(unsigned frame, const char* type);

    Ref<Sprite> _markLayer;
    Ref<Sprite> _blocker;
    std::map<unsigned, Marks> _marks;
    std::vector<Ref<DrawingBookmark>> _shownMarks;
};

} // namespace qb
