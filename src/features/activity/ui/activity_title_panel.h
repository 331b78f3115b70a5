#pragma once

#include "ui/core/container.h"

namespace qb {

class RectangleShape;
class TextField;

/// The strip under the activity toolbar that names the place shown; a long name is cut at its edge.
class ActivityTitlePanel : public Container {
public:
    static constexpr double HEIGHT = 36;

    void setLable(const std::string& text);
    std::string lable() const;

protected:
    void build() override;
    void draw() override;

private:
    Ref<TextField> _text;
    Ref<RectangleShape> _rule;
};

} // namespace qb
