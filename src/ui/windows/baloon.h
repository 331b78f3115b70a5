#pragma once

#include "base/rich_text.h"
#include "base/timer.h"
#include "ui/core/container.h"
#include "ui/core/text_field.h"

namespace qb {

/// A short notice. Added to the stage it fades in, and it leaves after its delay or on a click. It can be used again.
class Baloon : public Container {
public:
    explicit Baloon(const RichText& label = {}, double delay = 3000);

    const std::string& label() const { return _text->text(); }
    const Ref<TextField>& text() const { return _text; }

    virtual void hide();

protected:
    static constexpr int PADDING = 5;

    void build() override;
    /// Grows the balloon where it is too low for its text.
    void draw() override;
    virtual void addedToStageHandler();
    virtual void removedFromStageHandler();
    virtual void clickHandler();

    /// Stops the timer, and lets the pointer through.
    void stopListening();
    /// Puts the balloon on the pop-up layer, just below the stage's bottom left corner.
    void showBelowStage();
    /// Where balloons come in, one in front of another: clear of the window's left edge by half their halo.
    void moveBelowStage();
    /// Moves it until its lower edge meets the stage's.
    void slideUp();
    /// The same, but at once and without the fade when it takes the place of another balloon.
    void slideUp(bool replacesAnother);
    double restingY() const;

    Ref<Container> _border;
    Ref<TextField> _text;
    Ref<Timer> _timer;
};

} // namespace qb
