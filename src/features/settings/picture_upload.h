#pragma once

#include "base/callback.h"
#include "base/object.h"

#include <cstdint>
#include <string>

namespace qb {

class Uploader;

/// Picks a picture of at most 8 MB and uploads it to an address of the service, with the session's cookie. A file too
/// large, or an upload that fails on the way, is told in an alert; the service's answer goes to the owner.
class PictureUpload : public Object {
public:
    static constexpr std::int64_t LARGEST_FILE = 8388608;

    explicit PictureUpload(Callback<const std::string&> onAnswer) : _onAnswer(std::move(onAnswer)) {}

    /// Opens the chooser on pictures; what is picked goes to `address`. The uploader is made at the first call.
    void browse(std::string address);
    const Ref<Uploader>& uploader() const { return _uploader; }
    void close();

private:
    void onChosen();

    Callback<const std::string&> _onAnswer;
    std::string _address;
    Ref<Uploader> _uploader;
};

} // namespace qb
