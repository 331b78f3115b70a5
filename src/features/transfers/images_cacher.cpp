#include "features/transfers/images_cacher.h"

#include "features/transfers/cache/file_cacher_manager.h"
#include "features/transfers/cache/loader_to_file.h"
#include "platform/display/bitmap.h"
#include "platform/media/loader.h"

#include <algorithm>
#include <vector>

namespace qb {

namespace {

struct ChacheImageItemVO {
    Ref<DisplayObject> image;
    std::string tag;
};

std::vector<ChacheImageItemVO> items;

} // namespace

void ImagesCacher::addImage(const Ref<DisplayObject>& image, const std::string& tag) {
    if (FileCacherManager::isInstalledApplication())
        return FileCacherManager::saveToFile(tag);
    if (const int index = getIndexByTag(tag); index >= 0)
        items.at(index).image = image;
    else
        items.push_back({image, tag});
}

Ref<DisplayObject> ImagesCacher::getCopyImageByTag(const std::string& tag) {
    if (FileCacherManager::isInstalledApplication() && FileCacherManager::fileAvailable(tag))
        return FileCacherManager::getFromFile(tag);
    const int index = getIndexByTag(tag);
    const Ref<Bitmap> bitmap = index < 0 ? nullptr : items.at(index).image.as<Bitmap>();
    return bitmap ? make<Bitmap>(bitmap->bitmapData()) : nullptr;
}

int ImagesCacher::getIndexByTag(const std::string& tag) {
    const auto found = std::ranges::find(items, tag, &ChacheImageItemVO::tag);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

void ImagesCacher::removeAll() {
    items.clear();
    LoaderToFile::killAll();
}

} // namespace qb
