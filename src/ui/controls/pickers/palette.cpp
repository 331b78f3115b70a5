/*
 * Lays out a fixed colour table as a hexagon of swatches, and keeps the selected colour and at
 * most one swatch marked by the arrow keys. A clicked swatch reports by Event::SELECT and a key
 * choice comes through chooseMarked; both call setSelectedColor and then announce Event::CHANGE.
 * Pointer and arrows share highlight, which stores the colour before announcing it, so that
 * listeners can read it. Swatch indices follow the table, row by row from the left, and neighbour
 * relies on that order.
 */
#include "ui/controls/pickers/palette.h"

#include "platform/input/keyboard.h"
#include "platform/input/mouse_event.h"
#include "ui/assets/skin_assets.h"
#include "ui/controls/pickers/palette_renderer.h"

namespace qb {

namespace {

constexpr int ROWS = 13;
constexpr double ROW_PITCH = 15;

// clang-format off
constexpr Color COLORS[] = {
    0xFF003265, 0xFF326598, 0xFF3265CC, 0xFF003298, 0xFF000098, 0xFF0000CC, 0xFF000065,
    0xFF006565, 0xFF006598, 0xFF0098CC, 0xFF0065CC, 0xFF0032CC, 0xFF0000FF, 0xFF3232FF, 0xFF323298,
    0xFF659898, 0xFF009898, 0xFF32CCCC, 0xFF00CCFF, 0xFF0098FF, 0xFF0065FF, 0xFF3265FF, 0xFF3232CC, 0xFF656598,
    0xFF329865, 0xFF00CC98, 0xFF00FFCC, 0xFF00FFFF, 0xFF32CCFF, 0xFF3298FF, 0xFF6598FF, 0xFF6565FF, 0xFF6500FF,
        0xFF6500CC,
    0xFF329832, 0xFF00CC65, 0xFF00FF98, 0xFF65FFCC, 0xFF65FFFF, 0xFF65CCFF, 0xFF98CCFF, 0xFF9898FF, 0xFF9865FF,
        0xFF9832FF, 0xFF9800FF,
    0xFF006500, 0xFF00CC00, 0xFF00FF00, 0xFF65FF98, 0xFF98FFCC, 0xFFCCFFFF, 0xFFCCCCFF, 0xFFCC98FF, 0xFFCC65FF,
        0xFFCC32FF, 0xFFCC00FF, 0xFF9800CC,
    0xFF003200, 0xFF009832, 0xFF32CC32, 0xFF65FF65, 0xFF98FF98, 0xFFCCFFCC, 0xFFFFFFFF, 0xFFFFCCFF, 0xFFFF98FF,
        0xFFFF65FF, 0xFFFF00FF, 0xFFCC00CC, 0xFF650065,
    0xFF326500, 0xFF009800, 0xFF65FF32, 0xFF98FF65, 0xFFCCFF98, 0xFFFFFFCC, 0xFFFFCCCC, 0xFFFF98CC, 0xFFFF65CC,
        0xFFFF32CC, 0xFFCC0098, 0xFF983298,
    0xFF323200, 0xFF659800, 0xFF98FF32, 0xFFCCFF65, 0xFFFFFF98, 0xFFFFCC98, 0xFFFF9898, 0xFFFF6598, 0xFFFF3298,
        0xFFCC3298, 0xFF980098,
    0xFF656532, 0xFF98CC00, 0xFFCCFF32, 0xFFFFFF65, 0xFFFFCC65, 0xFFFF9865, 0xFFFF6565, 0xFFFF0065, 0xFFCC6598,
        0xFF983265,
    0xFF989865, 0xFFCCCC00, 0xFFFFFF00, 0xFFFFCC00, 0xFFFF9832, 0xFFFF6500, 0xFFFF4F4F, 0xFFCC0065, 0xFF650032,
    0xFF986532, 0xFFCC9800, 0xFFFF9800, 0xFFCC6500, 0xFFFF3200, 0xFFFF0000, 0xFFCC0000, 0xFF980032,
    0xFF653200, 0xFF986500, 0xFFCC3200, 0xFF983200, 0xFF980000, 0xFF7F0000, 0xFF983232,
};
// clang-format on

} // namespace

Palette::Palette() {
    const double pitch = SkinAssets::PALETTE_COLOR.width;
    const Color* color = COLORS;
    for (int row = 0; row < ROWS; ++row) {
        // The middle row, 6, has 13 swatches, and each row away from it has one fewer and begins
        // half a pitch further right: row 0 has 7 from 3 pitches, row 1 has 8 from 2.5. That makes
        // 127 in all. The table must hold as many, since these bounds alone decide how far the
        // colour pointer goes.
        const int fromMiddle = std::abs(ROWS / 2 - row);
        for (int column = 0; column < ROWS - fromMiddle; ++column)
            addSwatch(*color++, {(fromMiddle / 2.0 + column) * pitch, row * ROW_PITCH});
    }
    // Makes the selected colour the highlight again, which ends a listener's preview.
    on(MouseEvent::ROLL_OUT, this, [this] { highlight(_selectedColor); });
}

std::vector<Color> Palette::getColors() {
    return {std::begin(COLORS), std::end(COLORS)};
}

// Sends no event. setSelected also hides the frame of a swatch marked by the keys, so the index is
// dropped together with its look.
void Palette::setSelectedColor(Color color) {
    _selectedColor = color;
    _marked.reset();
    for (const auto& swatch : _swatches)
        swatch->setSelected(swatch->color() == color);
}

void Palette::addSwatch(Color color, Point position) {
    const auto swatch = _swatches.emplace_back(add<PaletteRenderer>(color));
    swatch->setPosition(position.x, position.y);
    swatch->on(MouseEvent::ROLL_OVER, this, [this, color] { highlight(color); });
    // The swatch has already selected itself; this deselects the previous one. setSelected sends
    // no SELECT, so the call does not come back here.
    swatch->on(Event::SELECT, this, [this, color] {
        setSelectedColor(color);
        dispatchEvent(Event::CHANGE);
    });
}

bool Palette::markByKey(int keyCode) {
    if (keyCode != Keyboard::LEFT && keyCode != Keyboard::RIGHT && keyCode != Keyboard::UP && keyCode != Keyboard::DOWN)
        return false;
    const auto selected =
        std::ranges::find_if(_swatches, [](const Ref<PaletteRenderer>& swatch) { return swatch->selected(); });
    // The mark goes before the selection as the starting point. With neither, 127 / 2 gives index
    // 63, the seventh of the thirteen in the middle row.
    std::optional<std::size_t> next;
    if (_marked)
        next = neighbour(*_marked, keyCode);
    else if (selected != _swatches.end())
        next = neighbour(selected - _swatches.begin(), keyCode);
    else
        next = _swatches.size() / 2;
    // At an edge the mark stays where it is, and true still counts the arrow as answered.
    if (!next)
        return true;
    if (_marked)
        _swatches[*_marked]->setMarked(false);
    _marked = next;
    _swatches[*next]->setMarked(true);
    highlight(_swatches[*next]->color());
    return true;
}

// Left and Right keep to the row; Up and Down go to the swatch of the next row whose middle is nearest, the left one of
// two as near.
std::optional<std::size_t> Palette::neighbour(std::size_t from, int keyCode) const {
    const Ref<PaletteRenderer>& origin = _swatches[from];
    if (keyCode == Keyboard::LEFT || keyCode == Keyboard::RIGHT) {
        // Left from index 0 wraps to the largest std::size_t, which the size check catches.
        // Comparing y stops a step from the end of one row to the start of the next.
        const std::size_t next = keyCode == Keyboard::LEFT ? from - 1 : from + 1;
        if (next >= _swatches.size() || _swatches[next]->y() != origin->y())
            return std::nullopt;
        return next;
    }
    // Rows lie at whole multiples of ROW_PITCH, so they can be compared exactly. Above the first
    // row or below the last nothing matches, and the result stays empty.
    const double row = origin->y() + (keyCode == Keyboard::UP ? -ROW_PITCH : ROW_PITCH);
    std::optional<std::size_t> nearest;
    for (std::size_t index = 0; index < _swatches.size(); ++index) {
        if (_swatches[index]->y() != row)
            continue;
        const double distance = std::abs(_swatches[index]->x() - origin->x());
        // The strict comparison keeps the first of two equals. Up from index 63, at 6 pitches,
        // meets swatches at 5.5 and 6.5 and takes the one at 5.5, index 50.
        if (!nearest || distance < std::abs(_swatches[*nearest]->x() - origin->x()))
            nearest = index;
    }
    return nearest;
}

void Palette::chooseMarked() {
    // The arrows can bring the mark onto the selected swatch; choosing that one announces nothing,
    // just as clicking it does.
    if (!_marked || _swatches[*_marked]->selected())
        return;
    setSelectedColor(_swatches[*_marked]->color());
    dispatchEvent(Event::CHANGE);
}

void Palette::highlight(Color color) {
    _highlightColor = color;
    dispatchEvent(EVENT_HIGHLIGHT);
}

} // namespace qb
