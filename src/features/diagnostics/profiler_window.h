#pragma once

#include "base/value.h"
#include "ui/core/container.h"

namespace qb {

class Button;
class HBox;
class ProfilerItemRenderer;
class Scroller;
class TextInput;
class WindowBorder;

/// The profiler's window: rows of objects and values, an input line for routes and commands, live capture of clicked
/// display objects, and copying of the listing.
class ProfilerWindow : public Container {
public:
    static constexpr double WIDTH = 700;
    static constexpr double HEIGHT = 548;

    ProfilerWindow();

    /// A row for a value; for an object, the row can list its fields.
    void addObject(const Value& value, const std::string& name = "object");
    void clear();
    /// The text of all rows.
    std::string getTraceString() const;
    bool liveCapture() const { return _liveCapture; }
    const std::vector<Ref<ProfilerItemRenderer>>& rows() const { return _rows; }
    /// Runs what the input line holds, as Enter does.
    void run(const std::string& text);

protected:
    void build() override;
    void draw() override;

private:
    void addBottomRow();
    void restack();
    void onEnter();
    void toggleLiveCapture();
    void onStageClick(Event& event);
    void copy();
    void startMoving();
    void stopMoving();
    /// The data of the newest top-level row that holds an object.
    Value lastObject() const;

    bool _liveCapture = false;
    Ref<WindowBorder> _border;
    Ref<Sprite> _rowArea;
    Ref<Sprite> _rowHolder;
    Ref<Scroller> _scroller;
    Ref<HBox> _bottomRow;
    Ref<TextInput> _input;
    Ref<Button> _liveButton;
    Ref<Button> _clearButton;
    Ref<Button> _copyButton;
    std::vector<Ref<ProfilerItemRenderer>> _rows;
};

} // namespace qb
