#pragma once

#include "ui/core/container.h"

namespace qb {

class TextField;
class Timer;

/// The loading indicator of a stream: "Buffering." whose dots count up while it is on the stage.
class Preloader : public Container {
public:
    static constexpr const char* TEXT = "Buffering.";
    static constexpr double STEP_MS = 300;
    static constexpr int MAX_DOTS = 3;

    const Ref<TextField>& label() const { return _label; }

protected:
    void build() override;

private:
    void onStage();
    void offStage();
    void step();

    Ref<TextField> _label;
    Ref<Timer> _timer;
    int _dots = 1;
};

} // namespace qb
