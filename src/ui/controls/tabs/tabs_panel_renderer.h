#pragma once

#include "ui/core/app_colors.h"
#include "ui/core/container.h"

namespace qb {

class TextField;

/// A header in the strip of a collapsed column. Its label reads from top to bottom.
class TabsPanelRenderer : public Container {
public:
    static constexpr Color DEFAULT_LABEL_COLOR = AppColors::GRAY_7;

    explicit TabsPanelRenderer(const std::string& label);

    const std::string& label() const;
    virtual void setLabel(const std::string& label);
    Color labelColor() const;
    void setLabelColor(Color color);

protected:
    void draw() override;
    virtual void placeTexts();
    /// Adds a text that is turned as the label is.
    Ref<TextField> addTurnedText(const std::string& font, double size, Color color, bool bold);
    /// The x that centres a turned text across the header.
    double centredX(const TextField& text) const;

    Ref<Container> _bg;
    Ref<Container> _blink;
    Ref<TextField> _txt;
};

} // namespace qb
