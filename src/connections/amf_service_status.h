#pragma once

#include "connections/amf_result.h"

namespace qb {

class Window;

/// The one status reporter: it turns a failed status into an alert, one at a time.
class AMFServiceStatus {
public:
    AMFServiceStatus() = delete;

    /// Shows the code's own text, or else the message. Returns the alert's window; empty while an earlier one is open.
    static Ref<Window> showStatus(unsigned statusCode, const std::string& message = {});

    /// Whether the call succeeded; if not, its status is shown. `if (!AMFServiceStatus::accepted(answer)) return;`
    static bool accepted(const AMFResult& answer);
};

} // namespace qb
