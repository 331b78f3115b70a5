#pragma once

#include "base/ref.h"

#include <string>

namespace qb {

class Sprite;

/// A window with the frame rate and the memory in use as bar graphs. Nothing opens it in normal use.
class PerfomanceMonitor {
public:
    static constexpr double WIDTH = 550;
    static constexpr double HEIGHT = 240;
    static constexpr double SAMPLE_MS = 1000;
    /// The unit of the memory readout.
    static constexpr double MEMORY_UNIT = 1'024'000;

    PerfomanceMonitor() = delete;

    /// Once: a second call throws.
    static void init(const Ref<Sprite>& container);
    static void open();
    static void close();
    static bool isOpen();
    /// Takes one sample now, as the timer does.
    static void sample();
    static std::string fpsReadout();
    static std::string memoryReadout();

    static void reset();
};

} // namespace qb
