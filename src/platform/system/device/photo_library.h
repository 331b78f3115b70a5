#pragma once

#include "base/callback.h"
#include "base/value.h"
#include "platform/system/facility.h"
#include "platform/system/local_file.h"

namespace qb {

/// A photo or video of the library, which is not a file until it is asked for as one.
struct CameraRollAsset {
    std::string id;
    std::string fileName;
    std::int64_t size = 0;
};

/// The photos and videos of a tablet. A browser calls one of its callbacks later, or none after an error.
class PhotoLibrary : public Facility<PhotoLibrary> {
public:
    virtual bool canBrowseForImage() const = 0;
    /// Hands over the bytes of one image, in whatever format it has.
    virtual void browseForImage(Callback<const Bytes&> onSelect, Callback<> onCancel) = 0;

    /// The browsers take the client out of full-screen mode; this puts it back.
    virtual void returnToFullScreen() = 0;

    virtual bool hasAccess() const = 0;
    virtual void requestAccess() = 0;
    /// Offers assets of every type. A new browser replaces the callbacks of the one before.
    virtual void browseForAssets(Callback<const std::vector<CameraRollAsset>&> onSelect, Callback<> onCancel) = 0;

    /// Waits for the asset's file; empty when it cannot be had.
    virtual LocalFile fileOf(const CameraRollAsset& asset) = 0;
    virtual void requestFile(const CameraRollAsset& asset, Callback<const LocalFile&> onReady,
                             Callback<> onFailure) = 0;
};

} // namespace qb
