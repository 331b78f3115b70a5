#pragma once

#include "base/value.h"
#include "ui/core/container.h"

namespace qb {

class Button;
class TextField;

/// The conversion state of a version's media while it cannot be viewed: being encoded, or failed with a retry.
class MediaStateView : public Container {
public:
    static constexpr double HEIGHT = 120;

    MediaStateView(unsigned status, Id mediaId);

    unsigned status() const { return _status; }
    void setStatus(unsigned status);
    const Ref<Button>& retryButton() const { return _retry; }
    void remove();

protected:
    void build() override;
    void draw() override;

private:
    void retry();

    unsigned _status;
    const Id _mediaId;
    Ref<TextField> _message;
    Ref<TextField> _note;
    Ref<Button> _retry;
};

} // namespace qb
