#pragma once

#include "base/value.h"
#include "model/fwd.h"

#include <string>

namespace qb {

class DrawingBoard;

/// What an annotated viewer tells the exchange that shares its annotations.
class AnnotatedViewer {
public:
    /// Empty until the media has loaded.
    virtual Ref<DrawingBoard> board() const = 0;
    virtual int currentFrame() const = 0;
    /// The media record that keeps the annotations of every frame.
    virtual const Ref<File>& file() const = 0;
    virtual Id taskId() const = 0;
    virtual Id projectId() const = 0;
    /// The signed-in user's role on the file, which decides what he may do with what others made.
    virtual std::string role() const = 0;
    /// After any change of the annotations of a frame: the page number or the scrub bar's marks follow.
    virtual void annotationsChanged() = 0;
    /// Whether own strokes of the shown frame wait for the channel.
    virtual void showTransfer(bool waiting) = 0;

    /// What the viewer shows now, as the conference leader sends it: {`frame`} from the image viewer, with the
    /// video controller's status from the video player.
    virtual Value playbackStatus() const = 0;
    /// Shows what the leader's status says.
    virtual void followPlaybackStatus(const Value& status) = 0;
    /// Reports the zoom and place as leader actions, for a member who has just loaded the media.
    virtual void reportLeaderView() = 0;
    /// Whether the viewer is the one that its page shows now. A page holds a viewer for each version of its file, and
    /// the leader's zoom and place go out for the file as a whole, so only the shown one may answer for it.
    virtual bool isShown() const = 0;

protected:
    ~AnnotatedViewer() = default;
};

} // namespace qb
