#include "ui/core/name_label.h"

#include "base/rich_text.h"
#include "ui/core/text_fit.h"

namespace qb {

void NameLabel::setText(const std::string& text) {
    _fullText = text;
    _rich = false;
    refit();
}

// A list item's label is rich text, most often only an escaped name, which fits as a plain one does.
void NameLabel::setHtmlText(const RichText& text) {
    TextField::setHtmlText(text);
    _fullText = this->text();
    _rich = text != escaped(_fullText);
    refit();
}

void NameLabel::setWidth(double width) {
    TextField::setWidth(width);
    refit();
}

void NameLabel::refit() {
    if (_rich)
        return;
    TextField::setText(fittedText(_fullText, KeptEnd::BEGINNING,
                                  [this](const std::string& text) { return measure(text).width <= width(); }));
}

} // namespace qb
