#pragma once

#include "base/ref.h"

#include <string>
#include <vector>

namespace qb {

class Button;
class DisplayObject;
class HBox;
class TextContainer;

/// The pieces that the two lists of local files have in common.

inline constexpr double FILE_ROW_HEIGHT = 50;
inline constexpr double BUTTON_ROW_HEIGHT = 40;

Ref<Button> makeFormButton(const std::string& label, double width = 80);
/// As wide as the column that holds it, with its elements centred in its height.
Ref<HBox> makeFormRow(double height, std::vector<Ref<DisplayObject>> elements);
/// Takes the free width of its row.
Ref<TextContainer> makeNameText(const std::string& text);
Ref<TextContainer> makeSizeText(const std::string& text);

} // namespace qb
