#pragma once

#include "platform/media/loader.h"

namespace qb {

/// Loads one picture, and reports to handlers. The error handler gets no picture, so one method can serve as both.
class ImageLoader : public Loader {
public:
    using Handler = Callback<Ref<DisplayObject>>;

    explicit ImageLoader(Handler onComplete = {}, Handler onError = {});

    bool loaded() const { return _loaded; }

    Handler completeHandler;
    Handler errorHandler;

private:
    void onComplete();

    bool _loaded = false;
};

} // namespace qb
