#include "ui/core/name_label.h"

#include "ui/core/text_fit.h"

namespace qb {

void NameLabel::setText(const std::string& text) {
    _fullText = text;
    _rich = false;
    refit();
}

void NameLabel::setHtmlText(const RichText& text) {
    TextField::setHtmlText(text);
    _fullText = this->text();
    _rich = true;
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
