// The pictures of a stream or camera on their way to the `Video` nodes that show them. Any thread may publish.
#pragma once

#include "platform/media/media_time.h"
#include "platform/media/picture/feed_view.h"

#include <deque>
#include <vector>

namespace qb {

class PictureFeed {
public:
    /// Scales the picture for every view before it returns. No picture empties the views.
    void publish(SharedPicture picture);
    void countDropped();

    void add(std::shared_ptr<FeedView> view);
    void remove(const std::shared_ptr<FeedView>& view);

    /// Pictures shown within the last second.
    double framesPerSecond();
    /// Pictures that came too late, or were replaced before the main thread took them.
    int64_t dropped();

private:
    void forgetOld(Instant now);

    std::mutex _mutex;
    std::vector<std::shared_ptr<FeedView>> _views;
    SharedPicture _latest;
    std::deque<Instant> _shownAt;
    int64_t _dropped = 0;
};

} // namespace qb
