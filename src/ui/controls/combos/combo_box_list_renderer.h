#pragma once

#include "ui/controls/lists/list_renderer.h"

namespace qb {

/// A choice in a drop-down. The chosen one cannot be picked again.
class ComboBoxListRenderer : public ListRenderer {
public:
    explicit ComboBoxListRenderer(const ListItem& item, double textX = 15);

    /// The label in the row's font and size.
    RichText formattedLabel() const { return _text->htmlText(); }
    /// The width that shows the whole label.
    int getFullWidth() const;
    void setSelected(bool selected) override;

protected:
    void formatText() override {}
};

} // namespace qb
