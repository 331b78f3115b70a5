#pragma once

#include "features/calendar/calendar_record.h"
#include "platform/display/icon.h"
#include "ui/kit/no_scale_sprite.h"

namespace qb {

class MouseEvent;
class NameEditor;
class TextField;
class ToggleIconButton;

/// One workspace calendar of the calendars overview: its picture, its star, its title hanging below, the marker of the
/// overview's mode, and the editor that renames it in place. It announces `Event::SELECT` on itself when pressed, and
/// again when its selection may have changed.
class CalendarModuleCalendar : public NoScaleSprite {
public:
    static constexpr double TILE_WIDTH = 137;
    static constexpr double TILE_HEIGHT = 108;
    static const Icon activity_calendar_icon;

    /// The store's own record.
    explicit CalendarModuleCalendar(CalendarRecord task);

    const CalendarRecord& task() const { return _task; }
    bool selected() const { return _selected; }
    const std::string& mode() const { return _mode; }
    /// A different mode clears the selection and puts up its own marker.
    void setMode(std::string_view mode);
    /// Only those who may add workspaces rename calendars.
    void setMayRename(bool mayRename) { _mayRename = mayRename; }

    const Ref<ToggleIconButton>& marker() const { return _marker; }
    const Ref<NameEditor>& nameEditor() const { return _nameEditor; }
    bool showsStar() const;

protected:
    void build() override;

private:
    double pictureBottom() const;
    void onPress(const MouseEvent& event);
    void onClick();
    void openEditor(const MouseEvent& press);
    void closeEditor();
    void onStagePress(const MouseEvent& event);
    void rename(const std::string& title);

    CalendarRecord _task;
    std::string _mode;
    bool _selected = false;
    bool _mayRename = false;
    Ref<DisplayObject> _picture;
    Ref<DisplayObject> _star;
    Ref<TextField> _title;
    Ref<NameEditor> _nameEditor;
    Ref<ToggleIconButton> _marker;
    const MouseEvent* _openingPress = nullptr;
};

} // namespace qb
