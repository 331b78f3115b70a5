#pragma once

#include "features/diagnostics/profiler_commands.h"

namespace qb {

class ProfilerWindow;
class Sprite;

/// The object inspector for developers. Ctrl+Shift+P with the pointer in the stage's bottom-right corner opens it,
/// and the same keys anywhere close it. Routes start from registered roots.
class Profiler {
public:
    /// The corner square that the pointer must be in for the keys to open the window.
    static constexpr double CORNER = 30;

    Profiler() = delete;

    /// Once: a second call throws.
    static void init(const Ref<Sprite>& container);
    static void open();
    static void close();
    static bool isOpen();
    /// Opens the window if need be, and adds a row for the object.
    static void traceObject(const Value& object, const std::string& name = "object");

    static void registerKey(const std::string& key, const Value& object);
    static void removeKey(const std::string& key);
    static void removeAllKeys();
    static const ProfilerCommands::Keys& keys();

    /// Empty while no window is open.
    static std::string getTraceString();
    static const Ref<ProfilerWindow>& window();

    /// Forgets everything, `init` included.
    static void reset();
};

} // namespace qb
