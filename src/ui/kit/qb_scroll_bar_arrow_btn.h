#pragma once

#include "ui/kit/scroll_bar_arrow_btn.h"

namespace qb {

struct Icon;

/// An arrow button of the dark theme: a picture on a faint shade, the same in every state.
class QbScrollBarArrowBtn : public ScrollBarArrowBtn {
public:
    explicit QbScrollBarArrowBtn(Type type, double shadeAlpha = 0.3)
        : ScrollBarArrowBtn(type), _shadeAlpha(shadeAlpha) {}

    /// Takes the picture for fingers, and its size.
    void setBIGicons();

    void update() override;

protected:
    void build() override;

private:
    void showPicture(const Icon& icon);

    double _shadeAlpha;
};

} // namespace qb
