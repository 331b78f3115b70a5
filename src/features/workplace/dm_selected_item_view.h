#pragma once

#include "ui/core/container.h"

namespace qb {

class TextField;

/// A small rounded label that names the selected row of a collapsed list, and fades in and out.
class DMSelectedItemView : public Container {
public:
    const std::string& label() const;
    void setLabel(const std::string& label);

    /// Hidden, or fading out.
    bool hiden() const { return _hiden; }
    void show();
    void hide(bool animation = true);

protected:
    void build() override;
    void draw() override;

private:
    Ref<TextField> _text;
    bool _hiden = false;
};

} // namespace qb
