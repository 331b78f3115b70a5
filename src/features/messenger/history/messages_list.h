#pragma once

#include "model/fwd.h"
#include "ui/controls/lists/list.h"

namespace qb {

class MessageRenderer;

/// The stored messages of one chat, one row each, stacked in the order added and kept scrolled to the last while
/// they are taller than the list.
class MessagesList : public List {
public:
    bool useDarkColors() const { return _useDarkColors; }
    void setUseDarkColors(bool dark) { _useDarkColors = dark; }

    Ref<MessageRenderer> addMessage(const Ref<Message>& message);

protected:
    void build() override;
    void checkScroll() override;

private:
    /// Rows change their height with the width they are given, so they are stacked again each time.
    void stackRows();

    bool _useDarkColors = false;
};

} // namespace qb
