/*
 * Hands each published picture to the registered views, and keeps the latest so that a view added
 * later has something to show at once. One mutex guards the views, the latest picture and the
 * counts. The frame rate is the number of publishing times left once those older than a second are
 * forgotten.
 */
#include "platform/media/picture/picture_feed.h"

namespace qb {

void PictureFeed::publish(SharedPicture picture) {
    std::unique_lock lock(_mutex);
    _latest = picture;
    const auto views = _views;
    lock.unlock();

    bool replaced = false;
    // Works on the copied list without the lock, so other calls need not wait while views take the
    // picture.
    for (const auto& view : views)
        replaced |= !view->offer(picture);
    if (!picture)
        return;

    lock.lock();
    forgetOld(MediaClock::now());
    // One view that answers false is enough to count the picture as a drop instead of a showing.
    if (replaced)
        ++_dropped;
    else
        _shownAt.push_back(MediaClock::now());
}

void PictureFeed::countDropped() {
    std::lock_guard lock(_mutex);
    ++_dropped;
}

void PictureFeed::add(std::shared_ptr<FeedView> view) {
    std::lock_guard lock(_mutex);
    if (_latest)
        view->offer(_latest);
    _views.push_back(std::move(view));
}

void PictureFeed::remove(const std::shared_ptr<FeedView>& view) {
    std::lock_guard lock(_mutex);
    std::erase(_views, view);
}

double PictureFeed::framesPerSecond() {
    std::lock_guard lock(_mutex);
    forgetOld(MediaClock::now());
    return double(_shownAt.size());
}

int64_t PictureFeed::dropped() {
    std::lock_guard lock(_mutex);
    return _dropped;
}

void PictureFeed::forgetOld(Instant now) {
    while (!_shownAt.empty() && secondsBetween(_shownAt.front(), now) > 1)
        _shownAt.pop_front();
}

} // namespace qb
