#pragma once

#include "ui/core/text_field.h"

namespace qb {

/// A name on one line that keeps to its width: when the whole name is wider, its end gives way to "...". `text()` is
/// what shows, `fullText()` the whole name. A rich text with markup of its own is shown as it is.
class NameLabel : public TextField {
public:
    using TextField::TextField;

    void setText(const std::string& text) override;
    void setHtmlText(const RichText& text) override;
    void setWidth(double width) override;
    /// Fits the name again after a change of its style: bold letters take more room.
    void refit();
    const std::string& fullText() const { return _fullText; }

private:
    std::string _fullText;
    bool _rich = false;
};

} // namespace qb
