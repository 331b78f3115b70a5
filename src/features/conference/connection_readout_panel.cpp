/*
 * Builds a caption with a word beside it, and changes the word when a known connection type is
 * set.
 */
#include "features/conference/connection_readout_panel.h"

#include "ui/core/app_colors.h"
#include "ui/core/app_font_names.h"
#include "ui/core/text_field.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qb {
namespace {

constexpr double VALUE_X = 65;
/// Where the caption comes out wider than the value's place leaves room for.
constexpr double LEAST_GAP = 4;

struct Shown {
    std::string_view type;
    const char* text;
};

// The first entry must stay the one for the initial _type: build() shows its text, and setType()
// skips a type equal to the current one.
constexpr std::array<Shown, 4> SHOWN{{{ConnectionReadoutPanel::TYPE_GOOD, "Good"},
                                      {ConnectionReadoutPanel::TYPE_NO_P2P, "No P2P"},
                                      {ConnectionReadoutPanel::TYPE_WEAK, "Weak"},
                                      {ConnectionReadoutPanel::TYPE_POOR, "Poor"}}};

Ref<TextField> line(Sprite& panel, const char* text) {
    const auto field = panel.add<TextField>(AppFontNames::ARIAL, AppFontSizes::TEXT, AppColors::TEXT);
    field->setMouseEnabled(false);
    field->setText(text);
    return field;
}

} // namespace

void ConnectionReadoutPanel::build() {
    Sprite::build();
    setMouseEnabled(false);
    const Ref<TextField> caption = line(*this, "Connection:");
    _value = line(*this, SHOWN[0].text);
    // Whole pixels, and at least 65: a caption 50 wide leaves the value at 65, one 63.5 wide moves
    // it to 68.
    _value->setX(std::max(VALUE_X, std::ceil(caption->width() + LEAST_GAP)));
}

void ConnectionReadoutPanel::setType(std::string_view type) {
    if (type == _type)
        return;
    // Recorded even when the word is unknown, so type() can differ from the text shown until a
    // known type follows.
    _type = type;
    const auto shown = std::ranges::find(SHOWN, type, &Shown::type);
    if (shown != SHOWN.end())
        _value->setText(shown->text);
}

} // namespace qb
