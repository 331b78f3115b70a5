#pragma once

#include "base/ref.h"

namespace qb {

class Sprite;

/// A turning ring beside the pointer. While it shows, nothing on the stage takes pointer input.
class BusyCursor {
public:
    BusyCursor() = delete;

    /// Throws when it is called twice.
    static void init(const Ref<Sprite>& container);
    static void dispose();
    static bool initialized();

    /// Not counted: one `hide` undoes any number of `show`s. Both throw before `init`.
    static void show();
    static void hide();
    static bool isShown();
    /// Does nothing while hidden.
    static void setPercents(double percents);
};

} // namespace qb
