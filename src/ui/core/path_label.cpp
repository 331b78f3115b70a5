#include "ui/core/path_label.h"

#include "base/text.h"
#include "ui/core/text_fit.h"

namespace qb {

namespace {
constexpr std::string_view CUT = "...";
} // namespace

void PathLabel::setText(const std::string& text) {
    _fullText = text;
    fit();
}

void PathLabel::setWidth(double width) {
    TextField::setWidth(width);
    fit();
}

void PathLabel::fit() {
    const auto fits = [this](const std::string& text) { return measure(text).width <= width(); };
    if (fits(_fullText))
        return TextField::setText(_fullText);
    const std::size_t count = characterCount(_fullText);
    const auto shortened = [&](std::size_t kept) { return concat(CUT, characters(_fullText, count - kept)); };
    // The most characters of the end that fit behind the cut.
    TextField::setText(shortened(mostThatFit(count, [&](std::size_t kept) { return fits(shortened(kept)); })));
}

} // namespace qb
