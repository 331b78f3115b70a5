#pragma once

#include "base/value.h"
#include "ui/windows/window.h"

namespace qb {

class Button;
class Container;
class TextField;

/// The framed box that describes one calendar or gantt item beside the pointer, with an Edit button when its owner
/// wants one. Its owner places it, adds it as a plain child and takes it away again.
class GanttTooltipWindow : public Window {
public:
    static constexpr EventName<> EVENT_EDIT_CLICK{"eventEditClick"};
    static constexpr double MAX_WIDTH = 300;

    GanttTooltipWindow();

    /// Lines of plain text. Titles come from other users, so nothing in them is taken as markup.
    void setLable(const std::string& text);
    const std::string& lable() const;
    bool showEditButton() const { return _showEditButton; }
    void setShowEditButton(bool show);
    const Ref<Button>& editButton() const { return _editButton; }

    /// The item described; the window never reads it.
    Value data;

protected:
    void build() override;

private:
    void fitContent();

    Ref<Container> _box;
    Ref<TextField> _lableTextField;
    Ref<Button> _editButton;
    bool _showEditButton = false;
};

} // namespace qb
