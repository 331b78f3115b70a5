/*
 * Scales uploaded pictures to PNG files in the state folder's pictures and finds them there again.
 * A stored name holds no size, so whoever wants a path must say which size it is for.
 */
#include "service/media/pictures.h"

#include "base/text.h"
#include "service/media/ffmpeg.h"
#include "service/state_folder.h"
#include "service/system/crypto.h"

#include <filesystem>

namespace qb::service {
namespace {

constexpr int SMALL_SIDE = 96;
constexpr int MEDIUM_SIDE = 320;
constexpr int LOGO_SIDE = 480;

} // namespace

std::string storeUserPicture(const StateFolder& folder, const std::string& source) {
    const std::string name = randomToken() + ".png";
    scalePicture(source, picturePath(folder, "m", name), fillSquare(MEDIUM_SIDE));
    // Made from the medium square just written, so the two steps cannot change places.
    scalePicture(picturePath(folder, "m", name), picturePath(folder, "s", name), fillSquare(SMALL_SIDE));
    return name;
}

std::string storeAccountLogo(const StateFolder& folder, const std::string& source) {
    const std::string name = randomToken() + ".png";
    scalePicture(source, picturePath(folder, "accountlogo", name), fitWithin(LOGO_SIDE));
    return name;
}

std::string picturePath(const StateFolder& folder, const std::string& size, const std::string& name) {
    return concat(folder.pictures(), "/", size, "-", safeFileName(name));
}

bool hasUserPicture(const StateFolder& folder, const std::string& name) {
    // A name that safeFileName would change is refused, not looked up in its changed form.
    return name == safeFileName(name) && std::filesystem::exists(picturePath(folder, "s", name));
}

} // namespace qb::service
