#pragma once

namespace qb {

class Stage;

/// The stage as the application sets it up, and the switch that keeps the screen from turning while the user draws.
class StageSettings {
public:
    /// The size that the application is laid out for, and its window's, where the screen has room for it.
    static constexpr double WIDTH = 1280;
    static constexpr double HEIGHT = 800;

    StageSettings() = delete;

    static void config(Stage& stage);
    static Stage& stage();

    static bool isAutoOrientsEnabled() { return _autoOrientsEnabled; }
    static void setAutoOrientsEnabled(bool enabled) { _autoOrientsEnabled = enabled; }

private:
    static inline bool _autoOrientsEnabled = true;
};

} // namespace qb
