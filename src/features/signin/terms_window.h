#pragma once

#include "ui/core/container.h"
#include "ui/windows/i_title_provider.h"
#include "ui/windows/i_window_content.h"

namespace qb {

class Scroller;
class TextField;

/// The terms of service, scrolled in a window that follows the stage's size while it is shown.
class TermsWindow : public Container, public ITitleProvider, public IWindowContent {
public:
    /// Opens a new one in a modal window.
    static Ref<TermsWindow> open();

    std::string title() const override { return "Wendmoor Ltd. Terms of Service"; }

protected:
    void build() override;
    void draw() override;

private:
    void fitToStage();

    Ref<Sprite> _frame;
    Ref<Sprite> _view;
    Ref<TextField> _text;
    Ref<Scroller> _scroller;
};

} // namespace qb
