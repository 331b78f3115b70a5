#pragma once

#include "ui/core/container.h"

namespace qb {

class TextField;

/// The loading screen: "Loading..." under the logo, or else under a busy ring.
class LoadingMessage : public Container {
public:
    explicit LoadingMessage(bool showLogo = false);

protected:
    void build() override;
    void draw() override;

private:
    const bool _showLogo;
    Ref<DisplayObject> _picture;
    Ref<TextField> _label;
};

} // namespace qb
