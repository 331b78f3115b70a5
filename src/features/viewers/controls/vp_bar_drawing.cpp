/*
 * Keeps a map from seek point to two flags, one for strokes and one for notes or arrows, and shows
 * it as marks over the scrub bar. Seek points outside the period stay in the map and appear once
 * the period covers them. Adding places a single mark beside those shown, while clearing,
 * redrawing, a new period or the loss of a seek point's last flag rebuilds the marks from the map.
 * A cover, hidden until the content is locked, answers clicks with a conference event.
 */
#include "features/viewers/controls/vp_bar_drawing.h"

#include "base/messenger.h"
#include "features/viewers/controls/drawing_bookmark.h"
#include "features/viewers/video/video_controller.h"
#include "model/events/conference_event.h"
#include "platform/display/shape.h"
#include "platform/input/mouse_event.h"
#include "ui/controls/inputs/text_input.h"

#include <cmath>

namespace qb {
namespace {

constexpr double MARK_Y = 20;
/// The marks stand with their middle on the seek point.
constexpr double MARK_SHIFT = 3;
constexpr double BLOCKER_EXTRA = 15;

} // namespace

VPBarDrawing::~VPBarDrawing() = default;

// The marks lie over the bars and the position texts, and under the period's inputs and buttons; the cover lies
// over everything.
void VPBarDrawing::build() {
    VPBar::build();
    _markLayer = make<Sprite>();
    addChildAt(_markLayer, getChildIndex(getLabelFirstFrame()));
    _markLayer->setPosition(PADDING + 2, MARK_Y);
    _blocker = add<Sprite>();
    _blocker->setName("scrubBarBlocker");
    _blocker->setVisible(false);
    _blocker->on(MouseEvent::CLICK, this,
                 [] { Messenger::dispatchEvent(ConferenceEvent::CONFERENCE_MESSAGE_BALOON_SHOW); });
    draw();
}

void VPBarDrawing::draw() {
    VPBar::draw();
    // The mark layer is made before the cover, so a cover that exists vouches for both; a draw
    // before that does only the base's part.
    if (!_blocker)
        return;
    _blocker->graphics().clear().beginFill(0, 0).drawRect(0, 0, _width, _height + BLOCKER_EXTRA);
    drawMarks();
}

void VPBarDrawing::onPeriodChange() {
    // Mark places come from xOf, which depends on the period, so a new period moves, merges or
    // hides marks.
    VPBar::onPeriodChange();
    if (_markLayer)
        drawMarks();
}

void VPBarDrawing::addDrawingBookmark(unsigned frame) {
    // The lookup inserts an entry with both flags unset, which is how a new seek point is told
    // from one that already has a mark.
    Marks& marks = _marks[frame];
    const bool fresh = !marks.draw && !marks.note;
    marks.draw = true;
    if (fresh)
        drawBookmark(frame, DrawingBookmark::DRAW);
}

void VPBarDrawing::removeDrawingBookmark(unsigned frame) {
    const auto found = _marks.find(frame);
    if (found == _marks.end() || !found->second.draw)
        return;
    if (found->second.note)
        return void(found->second.draw = false);
    // A full redraw is needed because the erased seek point may have been counted in a neighbour's
    // mark or have stood for others.
    _marks.erase(found);
    drawMarks();
}

void VPBarDrawing::addNoteBookmark(unsigned frame) {
    addNote(frame, DrawingBookmark::NOTE);
}

void VPBarDrawing::addArrowBookmark(unsigned frame) {
    addNote(frame, DrawingBookmark::ARROW);
}

// Notes and arrows share one flag, so the second of them at a seek point changes nothing. A seek
// point merged into another's mark has none of its own to retype.
void VPBarDrawing::addNote(unsigned frame, const char* type) {
    const auto found = _marks.find(frame);
    if (found == _marks.end()) {
        _marks[frame].note = true;
        return drawBookmark(frame, type);
    }
    if (found->second.note)
        return;
    found->second.note = true;
    for (const Ref<DrawingBookmark>& mark : _shownMarks)
        if (mark->frame() == frame)
            mark->setType(type);
}

void VPBarDrawing::removeNoteBookmark(unsigned frame) {
    const auto found = _marks.find(frame);
    if (found == _marks.end() || !found->second.note)
        return;
    if (!found->second.draw) {
        _marks.erase(found);
        return drawMarks();
    }
    found->second.note = false;
    for (const Ref<DrawingBookmark>& mark : _shownMarks)
        if (mark->frame() == frame)
            mark->setType(DrawingBookmark::DRAW);
}

void VPBarDrawing::clearBookmarks() {
    _marks.clear();
    drawMarks();
}

// Frames are placed in their order, so a merged mark goes to the earliest of the seek points it stands for.
void VPBarDrawing::drawMarks() {
    _markLayer->removeChildren();
    _shownMarks.clear();
    for (const auto& [frame, marks] : _marks)
        drawBookmark(frame, marks.note ? DrawingBookmark::NOTE : DrawingBookmark::DRAW);
}

void VPBarDrawing::drawBookmark(unsigned frame, const char* type) {
    if (frame < controller()->firstFrame() || frame > controller()->lastFrame())
        return;
    const double x = xOf(frame) - MARK_SHIFT;
    // Distance is measured to placed marks only: with places 100, 103 and 106, the second joins
    // the first, and the third, 6 away, gets its own mark.
    for (const Ref<DrawingBookmark>& mark : _shownMarks)
        if (std::abs(mark->x() - x) < BOOKMARK_DISTANCE)
            return mark->setCount(mark->count() + 1);
    const auto mark = _markLayer->add<DrawingBookmark>(frame, type);
    mark->setX(x);
    // A merged mark jumps to the seek point it was created for, not to those counted in later.
    mark->on(MouseEvent::CLICK, this, [this, frame] { jumpTo(frame); });
    _shownMarks.push_back(mark);
}

bool VPBarDrawing::lockContent() const {
    return _blocker->visible();
}

// While locked, the strip seeks by no key either.
void VPBarDrawing::setLockContent(bool locked) {
    _blocker->setVisible(locked);
    strip()->setTabEnabled(!locked);
}

void VPBarDrawing::remove() {
    // The base lets go of the controller here, and placing a mark needs it for the period.
    VPBar::remove();
    _marks.clear();
    _shownMarks.clear();
    _markLayer->removeChildren();
    removeChild(_markLayer);
    removeChild(_blocker);
}

} // namespace qb
