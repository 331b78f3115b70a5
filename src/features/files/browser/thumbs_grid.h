#pragma once

#include "model/fwd.h"
#include "model/view_modes.h"
#include "ui/core/container.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace qb {

class Scroller;
class ThumbButton;

/// The scrolling grid of a thumbnail browser: thumbnails in rows by name, spread so that a full row spans the width.
///
/// An item may join without its thumbnail: the thumbnail is made once the visible part, or a margin around it, reaches
/// the item's cell, and stays. Till then the cell keeps the item's mark and takes the room of a thumbnail whose name
/// fits on one line, so the grid is as high as with every thumbnail made.
class ThumbsGrid : public Container {
public:
    static constexpr double MARGIN = 5;
    /// How far beyond the visible part thumbnails are made, so that a short scroll finds them ready.
    static constexpr double MAKE_AHEAD = 200;

    using MakeThumb = std::function<Ref<ThumbButton>(const Ref<Place>& item)>;

    /// One place of the grid: an item, and its thumbnail once made.
    class Cell {
    public:
        const Ref<Place>& data() const { return _item; }
        const std::string& label() const;
        bool selected() const;
        void setSelected(bool selected);
        /// None till the cell comes near the visible part.
        const Ref<ThumbButton>& thumb() const { return _thumb; }

    private:
        friend class ThumbsGrid;

        Ref<Place> _item;
        Ref<ThumbButton> _thumb;
        bool _selected = false;
    };

    /// How the grid makes the thumbnail of an item that comes into view.
    void setMaker(MakeThumb make) { _make = std::move(make); }
    /// A thumbnail made already, as the add thumbnail is.
    void add(const Ref<ThumbButton>& thumb);
    /// An item whose thumbnail waits till it comes into view.
    void add(const Ref<Place>& item);
    /// Every item, in display order after the last layout.
    std::span<const Cell> cells() const { return _cells; }
    std::span<Cell> cells() { return _cells; }
    /// The thumbnails made so far, in display order.
    std::vector<Ref<ThumbButton>> thumbs() const;
    /// Thumbnails take the mode, and marks of cells not made yet go as a mode change takes them off.
    void setMode(GalleryMode mode);
    /// Lets go of every thumbnail.
    void clear();
    /// Moves the thumbnails up by this much, and the scroller's bar along.
    void scrollToY(double y);

protected:
    void build() override;
    void draw() override;

private:
    /// The first item of the row at the top of the view, and how far below that row's top the view begins.
    struct Anchor {
        Ref<Place> item;
        double offset = 0;
    };

    Ref<ThumbButton> makeThumb(int index);
    void sortCells();
    void measure();
    void layOut();
    void fitScroller();
    void placeCell(int shownIndex);
    std::optional<Anchor> anchorInView() const;
    void keepInView(const std::optional<Anchor>& anchor);
    double cellHeight(const Cell& cell) const;
    int rowAt(double y) const;
    void makeThumbsInView();
    bool makeThumbsAround(double viewTop);

    MakeThumb _make;
    std::vector<Cell> _cells;
    GalleryMode _mode = GalleryMode::NORMAL;
    /// Of a thumbnail whose name fits on one line.
    Size _cellSize;

    // Where the last layout put the cells that show.
    std::vector<int> _shown;
    int _columns = 1;
    std::vector<double> _columnX;
    std::vector<double> _rowTop;
    std::vector<double> _rowHeight;
    double _gridHeight = 0;
    /// What the view showed when the grid was emptied, for the next layout.
    std::optional<Anchor> _anchor;

    Ref<Sprite> _content;
    Ref<Scroller> _scroller;
    bool _making = false;
};

} // namespace qb
