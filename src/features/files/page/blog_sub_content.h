#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class CommentView;
class CommentsTree;
class MediaStatusView;
class MediaUploadView;
class MediaViewer;
class Separator;

/// One version of a file on its page: the viewer of its media, the media's conversion state or this device's upload of
/// it, and below them the version's comments.
///
/// It announces `FilePageEvents::CHANGE_FILLED_HEIGHT` when its height changed.
class BlogSubContent : public Container {
public:
    static constexpr double DEFAULT_WIDTH = 400;

    explicit BlogSubContent(Ref<Subtask> version);

    const Ref<Subtask>& subtask() const { return _version; }
    /// Empty while the media converts, or without media.
    const Ref<MediaViewer>& media() const { return _viewer; }
    const Ref<MediaStatusView>& stateView() const { return _stateView; }
    const Ref<CommentsTree>& tree() const { return _tree; }

    /// `parentId` 0 adds to the version's own comments; otherwise to the replies of that comment, if it is shown.
    /// Returns whether the comment was added.
    bool addComment(const Ref<Comment>& comment, Id parentId = 0);
    /// Takes the comment's view away, wherever it stands; returns whether there was one.
    bool removeComment(const Ref<Comment>& comment, Id parentId = 0);
    /// The view of a comment anywhere in the block, depth first.
    Ref<CommentView> findView(Id commentId) const;
    void changeMediaStatus(Id mediaId, unsigned status);

    void setVisibleHeight(double height);
    void setCurrentBottom(double bottom);
    void setScrolled(bool scrolled);
    void close();

protected:
    void build() override;
    void draw() override;

private:
    void buildTop();
    void showViewer(const Ref<Task>& task);
    void showUpload();
    void onUploadCancelled();
    void onViewerChanged();
    void onFrameChanged();
    void changed();

    Ref<Subtask> _version;
    Ref<MediaViewer> _viewer;
    Ref<MediaStatusView> _stateView;
    Ref<MediaUploadView> _uploadView;
    Ref<Separator> _separator;
    Ref<CommentsTree> _tree;
    double _visibleHeight = 0;
    double _currentBottom = 0;
};

} // namespace qb
