#include "features/files/open_file_page.h"

#include "features/files/page/blog.h"
#include "features/files/page/blog_content.h"
#include "features/files/page/blog_sub_content.h"
#include "features/navigator/module_type.h"
#include "features/navigator/modules_tabulator.h"
#include "features/workplace/workplace.h"
#include "model/places/comment.h"
#include "model/places/subtask.h"
#include "model/places/task.h"

#include <algorithm>

namespace qb {
namespace {

Ref<Blog> openPage() {
    const Workplace* workplace = Workplace::current();
    const Ref<ModulesTabulator> tabs = workplace ? workplace->tabulator() : nullptr;
    const auto index = tabs ? tabs->getIndexByType(ModuleType::BLOG) : std::nullopt;
    return index ? tabs->getContentByIndex(*index).as<Blog>() : nullptr;
}

Comments& listOf(const Ref<Subtask>& version, const Ref<Comment>& parent) {
    return parent ? parent->comments : version->comments;
}

// Depth first, as the page shows them.
Ref<Comment> findComment(const Comments& comments, Id id) {
    for (const Ref<Comment>& comment : comments) {
        if (comment->id == id)
            return comment;
        if (Ref<Comment> found = findComment(comment->comments, id))
            return found;
    }
    return nullptr;
}

} // namespace

Ref<Task> OpenFilePage::task() {
    const Ref<Blog> page = openPage();
    return page ? page->task() : nullptr;
}

Ref<BlogSubContent> OpenFilePage::version(Id taskId, Id versionId) {
    const Ref<Blog> page = openPage();
    if (!page || page->task()->id != taskId)
        return nullptr;
    return page->content()->getSubContent(versionId);
}

Ref<MediaViewer> OpenFilePage::viewer() {
    const Ref<Blog> page = openPage();
    if (!page || page->content()->subs().empty())
        return nullptr;
    return page->content()->subs().front()->media();
}

bool OpenFilePage::addComment(Id taskId, Id versionId, const Ref<Comment>& comment, Id parentId) {
    const Ref<BlogSubContent> block = version(taskId, versionId);
    if (!block)
        return false;
    const Ref<Comment> parent = findComment(block->subtask()->comments, parentId);
    listOf(block->subtask(), parent).push_back(comment);
    return block->addComment(comment, parent ? parentId : 0);
}

bool OpenFilePage::removeComment(Id taskId, Id versionId, Id commentId, Id parentId) {
    const Ref<BlogSubContent> block = version(taskId, versionId);
    if (!block)
        return false;
    const Ref<Comment> comment = findComment(block->subtask()->comments, commentId);
    if (!comment)
        return false;
    const Ref<Comment> parent = parentId == 0 ? nullptr : findComment(block->subtask()->comments, parentId);
    std::erase(listOf(block->subtask(), parent), comment);
    return block->removeComment(comment, parent ? parentId : 0);
}

void OpenFilePage::changeMediaStatus(Id mediaId, unsigned status) {
    if (const Ref<Blog> page = openPage())
        for (const Ref<BlogSubContent>& block : page->content()->subs())
            block->changeMediaStatus(mediaId, status);
}

} // namespace qb
