/*
 * Wires a loader's complete and error events to two handlers, which can be replaced until the
 * event calls them.
 */
#include "features/workplace/image_loader.h"

namespace qb {

ImageLoader::ImageLoader(Handler onComplete, Handler onError)
    : completeHandler(std::move(onComplete)), errorHandler(std::move(onError)) {
    on(Event::COMPLETE, this, &ImageLoader::onComplete);
    on(IO_ERROR, this, [this] { errorHandler(nullptr); });
}

void ImageLoader::onComplete() {
    _loaded = true;
    completeHandler(content());
}

} // namespace qb
