#pragma once

#include "model/fwd.h"
#include "ui/controls/button.h"
#include "ui/windows/i_window_content.h"

namespace qb {

class HBox;
class Portrait;
class Sound;

/// Base of the small modal windows that ring while a call is being set up. It announces `Event::CLOSE` once.
class CallWindow : public Container, public IWindowContent {
public:
    void open();
    /// Silences the ring, and takes the window away.
    void close();

protected:
    /// A sync call needs no headset, and so gets no advice to use one.
    CallWindow(const RichText& text, const char* ring, bool sync);

    static RichText namesOf(const Users& users);

    /// For constructors.
    void setPortrait(const Ref<Portrait>& portrait);
    void addBusyRing();
    /// The buttons stand in a row in the order added, each as wide as its window gives it.
    void addButton(const std::string& label, double width, const Callback<>& onClick);

    void build() override;
    void draw() override;
    /// Somebody else has removed the window.
    virtual void onDismissed() {}

private:
    void onRemovedFromStage();
    double leftEdge() const;

    Ref<TextField> _text;
    Ref<TextField> _advice;
    Ref<Portrait> _portrait;
    Ref<DisplayObject> _busyRing;
    Ref<HBox> _buttonRow;
    /// The portrait, if any, and the column of the text, the ring and the buttons.
    Ref<HBox> _row;
    Ref<Sound> _ring;
    bool _closed = false;
};

} // namespace qb
