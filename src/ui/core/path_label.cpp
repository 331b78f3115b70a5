/*
 * Shortens from the whole path at each change of text or width, so a wider label regains what was
 * cut.
 */
#include "ui/core/path_label.h"

#include "ui/core/text_fit.h"

namespace qb {

void PathLabel::setText(const std::string& text) {
    _fullText = text;
    fit();
}

void PathLabel::setWidth(double width) {
    // Comes first, as `fit()` measures against `width()`.
    TextField::setWidth(width);
    fit();
}

void PathLabel::fit() {
    TextField::setText(fittedText(_fullText, KeptEnd::END,
                                  [this](const std::string& text) { return measure(text).width <= width(); }));
}

} // namespace qb
