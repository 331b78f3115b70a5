#pragma once

#include "base/value.h"

namespace qb {

/// Applies one "dataChangeNotifier" record by its type: to a controller, or here for the changes that need no fetch.
class ModelPushes {
public:
    ModelPushes() = delete;

    /// A type that nobody knows is ignored.
    static void apply(const std::string& type, const Value& record);

    /// The name in a sender's label: what stands between its first "(" and its last ")".
    static std::string nameInLabel(const std::string& label);
};

} // namespace qb
