#pragma once

#include "base/event.h"
#include "base/value.h"
#include "model/events/event_type.h"

#include <variant>
#include <vector>

namespace qb {

class DataMenu;

/// Keeps what others change of the media annotations while the navigator asks for the record of the file whose page
/// it shows, so that the viewers made from the answer apply it too: the record may have been read before a change whose
/// push comes before the answer does. What the record shows already, a viewer knows by the change's number.
class AnnotationBacklog {
public:
    /// A push of the channel, by its name, or a note or arrow that the live synchronisation has added.
    struct Push {
        EventName<Value> name;
        Value push;
    };
    using Item = std::variant<Push, FrameNote, FrameArrow>;

    /// The pushes kept, which the exchange hears too.
    static const std::vector<EventName<Value>>& pushes();

    AnnotationBacklog() = delete;

    /// Keeps from each record that the navigator asks for until the answer to its last has been shown, and stops with
    /// the session.
    static void follow(DataMenu& navigator);
    static void stop();
    /// Keeps what comes from now on, beside what it keeps already.
    static void keep();
    /// Drops what it kept, and keeps nothing more.
    static void release();
    /// In the order in which it came.
    static const std::vector<Item>& kept();
};

} // namespace qb
