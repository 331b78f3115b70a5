/*
 * Finds the open page anew on each call, going from the current workplace to its tabulator and on
 * to the content of the BLOG tab, and keeps no reference in between. Queries and changes alike
 * then go to the block of the version asked for. With no workplace, tab, page or block they return
 * empty or false, or do nothing.
 */
#include "features/files/open_file_page.h"

#include "features/files/page/blog.h"
#include "features/files/page/blog_content.h"
#include "features/files/page/blog_sub_content.h"
#include "features/navigator/module_type.h"
#include "features/navigator/modules_tabulator.h"
#include "features/workplace/workplace.h"
#include "model/places/task.h"

namespace qb {
namespace {

Ref<Blog> openPage() {
    const Workplace* workplace = Workplace::current();
    const Ref<ModulesTabulator> tabs = workplace ? workplace->tabulator() : nullptr;
    const auto index = tabs ? tabs->getIndexByType(ModuleType::BLOG) : std::nullopt;
    return index ? tabs->getContentByIndex(*index).as<Blog>() : nullptr;
}

Ref<BlogSubContent> shownVersion(Id versionId) {
    const Ref<Blog> page = openPage();
    return page ? page->content()->getSubContent(versionId) : nullptr;
}

} // namespace

Ref<Task> OpenFilePage::task() {
    const Ref<Blog> page = openPage();
    return page ? page->task() : nullptr;
}

Ref<BlogSubContent> OpenFilePage::version(Id taskId, Id versionId) {
    const Ref<Blog> page = openPage();
    // The version is looked for only when the page shows the expected file.
    if (!page || page->task()->id != taskId)
        return nullptr;
    return page->content()->getSubContent(versionId);
}

Ref<MediaViewer> OpenFilePage::showVersion(Id versionId) {
    const Ref<Blog> page = openPage();
    const Ref<BlogSubContent> block = page ? page->content()->getSubContent(versionId) : nullptr;
    if (!block || !block->media())
        return nullptr;
    // The content keeps its shown version while that one's viewer is over the whole screen; this
    // block's viewer is returned all the same.
    page->content()->showVersion(block);
    return block->media();
}

bool OpenFilePage::showsVersion(Id taskId, Id versionId) {
    return bool(version(taskId, versionId));
}

bool OpenFilePage::addComment(Id versionId, const Ref<Comment>& comment, Id parentId) {
    const Ref<BlogSubContent> block = shownVersion(versionId);
    // Also false when the version is shown but the parent comment has no view in it.
    return block && block->addComment(comment, parentId);
}

bool OpenFilePage::removeComment(Id versionId, const Ref<Comment>& comment, Id parentId) {
    const Ref<BlogSubContent> block = shownVersion(versionId);
    return block && block->removeComment(comment, parentId);
}

void OpenFilePage::changeMediaStatus(Id versionId, Id mediaId, unsigned status) {
    if (const Ref<BlogSubContent> block = shownVersion(versionId))
        block->changeMediaStatus(mediaId, status);
}

} // namespace qb
