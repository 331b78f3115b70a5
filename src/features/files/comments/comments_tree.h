#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class AddCommentForm;
class Button;
class CommentView;
class RectangleShape;
class TextField;

/// One level of a version's comments: the version's own, with the forms that add to them, or the replies under one
/// comment. It also hints at comments further down the page, and reports them as seen once the user scrolls there.
///
/// It announces `FilePageEvents::CHANGE_FILLED_HEIGHT` after every change of its height.
class CommentsTree : public Container {
public:
    static constexpr double DEFAULT_WIDTH = 400;
    static constexpr const char* SCROLL_HINT = "Scroll down to see comments";
    static constexpr Color UNSEEN_HINT_COLOR = AppColors::ACCENT;
    static constexpr Color SEEN_HINT_COLOR = AppColors::SECONDARY_TEXT;

    /// `parent` is the view whose replies the tree shows, or empty for the version's own comments.
    CommentsTree(Ref<Subtask> version, Weak<CommentView> parent, Comments comments);

    const std::vector<Ref<CommentView>>& comments() const { return _views; }
    const Ref<Subtask>& subtask() const { return _version; }
    Ref<CommentView> parentComment() const;
    /// Present in the version's own tree, for those who may comment.
    const Ref<AddCommentForm>& topForm() const { return _topForm; }
    const Ref<TextField>& hint() const { return _hint; }

    /// Adds a view at the bottom.
    void addComment(const Ref<Comment>& comment);
    /// Removes the view of that very comment, if there is one; returns whether there was.
    bool removeComment(const Ref<Comment>& comment);

    int currentFrame() const { return _currentFrame; }
    void setCurrentFrame(int frame);
    /// Set while the page is at its top, and cleared once it is scrolled.
    bool showScrollMessage() const { return _showScrollMessage; }
    void setShowScrollMessage(bool show);

    /// Opens the second form, under the list.
    void openButtonForm();
    void remove();

protected:
    void build() override;
    void draw() override;

private:
    bool isTopLevel() const;
    bool mayComment() const;
    Ref<AddCommentForm> makeForm();
    void addView(const Ref<Comment>& comment);
    void dropView(const Ref<CommentView>& view);
    void showButton(bool shown);
    void onFormComplete(const Ref<Comment>& comment);
    void closeButtonForm();
    void updateViews();
    void changed(const Ref<DisplayObject>& shown = nullptr);
    double hintRoom() const;

    Ref<Subtask> _version;
    Weak<CommentView> _parent;
    Comments _initial;
    std::vector<Ref<CommentView>> _views;
    Ref<Sprite> _list;
    Ref<RectangleShape> _bar;
    Ref<AddCommentForm> _topForm;
    Ref<AddCommentForm> _buttonForm;
    Ref<Button> _newComment;
    Ref<TextField> _hint;
    int _currentFrame = 0;
    bool _showScrollMessage = true;
};

} // namespace qb
