#pragma once

#include "ui/core/text_field.h"

namespace qb {

/// A place's path on one line that keeps to its width: when the whole path is wider, its beginning gives way to
/// "...", since its end names the place shown. `text()` is what shows, `fullText()` the whole path.
class PathLabel : public TextField {
public:
    using TextField::TextField;

    void setText(const std::string& text) override;
    void setWidth(double width) override;
    const std::string& fullText() const { return _fullText; }

private:
    void fit();

    std::string _fullText;
};

} // namespace qb
