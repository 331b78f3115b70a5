#pragma once

#include "model/fwd.h"

namespace qb {

class BlogSubContent;
class MediaViewer;

/// The file page that the FILES tab shows now, for the live synchronisation and the comments that turn the viewer.
class OpenFilePage {
public:
    OpenFilePage() = delete;

    /// The file of the page; empty while the tab shows no file page.
    static Ref<Task> task();
    /// The block of one version of the open file; empty when the page or the version is not there.
    static Ref<BlogSubContent> version(Id taskId, Id versionId);
    /// Makes one version of the open page the shown one, and gives its viewer; empty when it has none.
    static Ref<MediaViewer> showVersion(Id versionId);

    static bool showsVersion(Id taskId, Id versionId);

    /// What another user changed. The caller has changed the version's comments already; these change what the page
    /// shows. `parentId` is 0 for a comment on the version itself. Each returns whether the page showed that version.
    static bool addComment(Id versionId, const Ref<Comment>& comment, Id parentId = 0);
    static bool removeComment(Id versionId, const Ref<Comment>& comment, Id parentId = 0);
    /// A new conversion state of the media of one of the page's versions.
    static void changeMediaStatus(Id versionId, Id mediaId, unsigned status);
};

} // namespace qb
