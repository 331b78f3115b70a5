#pragma once

#include "ui/windows/dialog.h"

namespace qb {

/// Offers to connect again after the connection was lost: `make<Reconnect>(onOk, onCancel)->open()`.
class Reconnect : public Dialog {
public:
    explicit Reconnect(const Handler& onOk = {}, const Handler& onCancel = {})
        : Dialog("Internet connection temporarily lost", onOk, onCancel, {.okLabel = "Connect"}) {}
};

} // namespace qb
