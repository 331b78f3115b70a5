#pragma once

#include "ui/controls/lists/i_list_renderer.h"

namespace qb {

class Canvas;
class HBox;

/// Base of the rows that stand for a local file: a line of elements on a dark ground.
class FileRow : public IListRenderer {
protected:
    FileRow();

    void setElements(std::vector<Ref<DisplayObject>> elements);
    void draw() override;

    Ref<Canvas> _background;

private:
    Ref<HBox> _line;
};

} // namespace qb
