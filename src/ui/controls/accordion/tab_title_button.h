#pragma once

#include "ui/controls/pressable.h"
#include "ui/core/container.h"

namespace qb {

class TextField;

/// The title row of an accordion's `Tab`.
class TabTitleButton : public Container, public Pressable {
public:
    TabTitleButton();

    const Ref<TextField>& txt() const { return _txt; }
    const std::string& label() const;
    /// Plain text.
    virtual void setLabel(const std::string& label);
    Color txtColor() const;
    void setTxtColor(Color color);
    virtual void setEnabled(bool enabled);

protected:
    void draw() override;
    /// Inside, since the title clips what lies outside it.
    Rect focusRing() const override { return {1, 1, _width - 2, _height - 2}; }

    Ref<Container> _bg;
    Ref<TextField> _txt;

private:
    void centreLabel();
};

} // namespace qb
