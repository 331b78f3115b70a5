// One `Video` node's end of a feed: holds the newest picture, already scaled to the size at which the node shows it.
#pragma once

#include "platform/media/codec/scaler.h"

#include <QImage>

#include <functional>
#include <mutex>

namespace qb {

using SharedPicture = std::shared_ptr<const AVFrame>;

/// Null when the picture cannot be converted.
QImage scaledImage(Scaler& scaler, const AVFrame& picture, QSize size);

class FeedView {
public:
    struct Content {
        SharedPicture source;
        /// Null while nobody looks.
        QImage image;
    };

    /// `onChange` is called on any thread, and not again before the next `take`.
    explicit FeedView(std::function<void()> onChange) : _onChange(std::move(onChange)) {}

    /// False when this replaces a picture that was never taken.
    bool offer(SharedPicture picture);
    /// Brings the picture that it holds to the wanted size. False when there was nothing to do.
    bool rescale();
    Content take();

    /// Called for every painting. True when the size is another than before.
    bool want(QSize size);

private:
    bool prepare(SharedPicture picture);

    std::function<void()> _onChange;
    std::mutex _scaling;
    Scaler _scaler;

    std::mutex _mutex;
    Content _content;
    QSize _size;
    int _unpainted = 0;
    bool _announced = false;
};

} // namespace qb
