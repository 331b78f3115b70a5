#pragma once

#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class Canvas;
class CommentsTree;
class TextField;

/// One comment: its author, date and moment in an info column, and its text beside them. A click on the moment takes
/// the page's viewer there.
///
/// It announces `FilePageEvents::CHANGE_FILLED_HEIGHT` when its nested tree of replies changed its height.
class CommentView : public Container {
public:
    static constexpr double INFO_WIDTH = 175;
    static constexpr double TEXT_GAP = 20;
    static constexpr double SEEK_AREA_HEIGHT = 40;

    CommentView(Ref<Comment> comment, Ref<Subtask> version, Weak<CommentView> parent = {});

    const Ref<Comment>& data() const { return _comment; }
    const Ref<Subtask>& subtask() const { return _version; }
    Ref<CommentView> parentComment() const { return _parent.lock(); }
    /// The replies; empty until made.
    const Ref<CommentsTree>& tree() const { return _tree; }
    const Ref<TextField>& momentLabel() const { return _moment; }

    /// Keeps that much of the view's width, at its top right, clear of the first line of the text: the tree lays its
    /// hint there over the first view. A text that stops short of it anyway keeps the whole width.
    void setTopRightRoom(double room);
    /// Gives the view an empty tree of replies, unless it has one.
    const Ref<CommentsTree>& createTree();
    /// Writes the date and the moment again, after a change of the clock or of the way of showing media positions.
    void update();
    /// Takes the viewer to the comment's page or seek point.
    void seek();
    void remove();

protected:
    void build() override;
    void draw() override;

private:
    void buildSeekArea();
    void makeTree(Comments replies);
    void onTreeHeightChanged();
    void layOutText();

    Ref<Comment> _comment;
    Ref<Subtask> _version;
    Weak<CommentView> _parent;
    Ref<CommentsTree> _tree;
    Ref<Canvas> _bg;
    Ref<Sprite> _info;
    Ref<TextField> _author;
    Ref<TextField> _moment;
    Ref<TextField> _date;
    Ref<TextField> _text;
    double _topRightRoom = 0;
};

} // namespace qb
