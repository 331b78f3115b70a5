#pragma once

#include "ui/core/container.h"

namespace qb {

class TextField;

/// The title row of an accordion's `Tab`.
class TabTitleButton : public Container {
public:
    TabTitleButton();

    const Ref<TextField>& txt() const { return _txt; }
    const std::string& label() const;
    /// Plain text.
    virtual void setLabel(const std::string& label);
    Color txtColor() const;
    void setTxtColor(Color color);
    bool enabled() const { return _enabled; }
    virtual void setEnabled(bool enabled);

protected:
    void draw() override;

    Ref<Container> _bg;
    Ref<TextField> _txt;

private:
    void centreLabel();

    bool _enabled = true;
};

} // namespace qb
