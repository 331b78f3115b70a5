#pragma once

#include "base/value.h"
#include "ui/core/app_colors.h"
#include "ui/core/container.h"

namespace qb {

class PlainTextField;
class Shape;

/// A row of the profiler: "name : value", and for an object a plus button that lists its fields as rows below it.
/// A row announces `CHANGE` whenever opening or closing changes its height.
class ProfilerItemRenderer : public Container {
public:
    static constexpr EventName<> CHANGE{"profilerRowChange", Bubbles::YES};
    static constexpr double CLOSED_HEIGHT = 13;
    static constexpr double CHILD_INDENT = 18;
    static constexpr Color OBJECT_COLOR = AppColors::ACCENT;
    static constexpr Color PLAIN_VALUE_COLOR = 0x79A5C8;
    static constexpr Color TEXT_VALUE_COLOR = 0x92C827;

    /// `value` is what the row shows after the name; `data` is the object behind it, or nothing.
    ProfilerItemRenderer(std::string name, std::string value, Value data);
    /// A row for any value: plain ones show as they are, others by their class name.
    static Ref<ProfilerItemRenderer> forValue(std::string name, const Value& value);

    const Value& data() const { return _data; }
    bool opened() const { return _opened; }
    const std::vector<Ref<ProfilerItemRenderer>>& childRows() const { return _childRows; }

    void open();
    void close();
    /// Its text, then each child row's on a line of its own.
    std::string getString() const;

protected:
    void build() override;

private:
    bool holdsObject() const;
    void showText();
    void restack();
    void drawGuide();
    void onChildChange(Event& event);

    const std::string _name;
    const std::string _value;
    const Value _data;
    bool _opened = false;
    Ref<PlainTextField> _text;
    Ref<DisplayObject> _plus;
    Ref<DisplayObject> _minus;
    Ref<Shape> _guide;
    Ref<Sprite> _childHolder;
    std::vector<Ref<ProfilerItemRenderer>> _childRows;
};

} // namespace qb
