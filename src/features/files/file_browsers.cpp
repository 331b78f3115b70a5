/*
 * Passes file events on to the browser pages that are still alive. The two make functions register
 * their pages weakly, in one list per page type, so the registry does not keep a closed page
 * alive. The other functions reach the pages through open(), which prunes dead entries first.
 */
#include "features/files/file_browsers.h"

#include "features/files/browser/files.h"
#include "features/files/browser/thumbs_gallery.h"

#include <algorithm>
#include <vector>

namespace qb {
namespace {

// Several pages may be open at once: the FILES page, and the top-level pages of ACTIVITY and CALENDAR.
std::vector<Weak<ThumbsGallery>> galleries;
std::vector<Weak<Files>> lists;

template <class Page> std::vector<Ref<Page>> open(std::vector<Weak<Page>>& pages) {
    // The caller loops over a copy with strong references: the pages live until the loop ends, and
    // a page made meanwhile can join `pages` without upsetting it.
    std::erase_if(pages, [](const Weak<Page>& page) { return !page.lock(); });
    std::vector<Ref<Page>> alive;
    for (const Weak<Page>& page : pages)
        alive.push_back(page.lock());
    return alive;
}

} // namespace

Ref<TabContent> FileBrowsers::makeFileList(const ModuleLocation& location) {
    const auto page = make<Files>(location);
    // Called for its pruning alone, so that entries of closed pages do not pile up.
    open(lists);
    lists.push_back(page);
    return page;
}

Ref<TabContent> FileBrowsers::makeThumbsGallery(const ModuleLocation& location) {
    const auto page = make<ThumbsGallery>(location);
    open(galleries);
    galleries.push_back(page);
    return page;
}

void FileBrowsers::fileAdded(const Ref<Task>& file) {
    for (const Ref<ThumbsGallery>& page : open(galleries))
        page->fileAdded(file);
    for (const Ref<Files>& page : open(lists))
        page->fileAdded(file);
}

// Lists hear of added and removed files, but not of changed ones.
void FileBrowsers::fileChanged(const Ref<Task>& file) {
    for (const Ref<ThumbsGallery>& page : open(galleries))
        page->fileChanged(file);
}

void FileBrowsers::fileRemoved(const Ref<Task>& file) {
    for (const Ref<ThumbsGallery>& page : open(galleries))
        page->fileRemoved(file);
    for (const Ref<Files>& page : open(lists))
        page->fileRemoved(file);
}

void FileBrowsers::refreshThumbs() {
    for (const Ref<ThumbsGallery>& page : open(galleries))
        page->reload();
    for (const Ref<Files>& page : open(lists))
        page->reload();
}

bool FileBrowsers::showsFileList() {
    const std::vector<Ref<Files>> shown = open(lists);
    // An open list that is not active does not count.
    return std::ranges::any_of(shown, [](const Ref<Files>& page) { return page->active(); });
}

} // namespace qb
