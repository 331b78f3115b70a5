#pragma once

#include "base/rich_text.h"
#include "platform/display/sprite.h"

namespace qb {

class BusyRingMc;
class Button;
class Container;
class RectangleShape;
class TextField;

struct LockerOptions {
    int width = 250;
    bool showProgressBar = true;
    bool showCancelButton = true;
    RichText message;
    bool showIndicator = true;
};

/// Dims and blocks the stage during a long operation, and shows how far it has come. Announces `Event::CANCEL`.
class Locker : public Sprite {
public:
    explicit Locker(const LockerOptions& options = {});

    RichText message() const;
    /// The box keeps its height.
    void setMessage(const RichText& message);
    /// From 0 to 1.
    double progress() const { return _progress; }
    virtual void setProgress(double share);

    /// Fades in above the open windows.
    virtual void show();
    virtual void hide();

protected:
    static constexpr int PADDING = 10;

    /// Whether its buttons count: from `show` until `hide` begins.
    bool isShown() const { return _shown; }

    Ref<Sprite> _lockBg;
    /// The box, and its frame.
    Ref<Sprite> _cont;
    Ref<Container> _bg;
    Ref<BusyRingMc> _indicator;
    Ref<TextField> _txt;
    Ref<RectangleShape> _bar;
    Ref<RectangleShape> _barProgress;
    Ref<Button> _btnCancel;
    double _progress = 0;

private:
    void addProgressBar(double y);
    void addCancelButton(double y);
    void fitToStage();
    void detach();

    bool _shown = false;
};

} // namespace qb
