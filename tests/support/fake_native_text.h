#pragma once

#include "platform/display/bitmap_data.h"
#include "platform/input/focus_event.h"
#include "platform/system/device/native_text_overlay.h"
#include "platform/system/platform.h"

namespace qb::test {

/// A tablet's text entry that only remembers what it is told, and paints itself in its text colour.
struct FakeTextOverlay : NativeTextOverlay {
    Settings settings;
    std::string content;
    int anchor = 0;
    int active = 0;
    bool attached = false;
    bool visible = true;
    Rect viewPort;

    void configure(const Settings& value) override { settings = value; }
    std::string text() const override { return content; }
    void setText(const std::string& value) override { content = value; }
    int selectionAnchorIndex() const override { return anchor; }
    int selectionActiveIndex() const override { return active; }
    void selectRange(int anchorIndex, int activeIndex) override {
        anchor = anchorIndex;
        active = activeIndex;
    }
    void assignFocus() override { dispatchEvent(FocusEvent::FOCUS_IN, {}); }
    void setAttached(bool value) override { attached = value; }
    void setVisible(bool value) override { visible = value; }
    void setViewPort(const Rect& value) override { viewPort = value; }
    void drawViewPort(BitmapData& target) const override {
        target.fillRect(target.rect(), 0xFF000000 | settings.color);
    }
};

/// For the life of this object the client runs on iOS, with `FakeTextOverlay`s.
struct FakeNativeText : NativeTextProvider {
    Scope installed{*this};
    Platform::Scope platform{"IOS"};

    Ref<NativeTextOverlay> createOverlay(bool) override { return make<FakeTextOverlay>(); }
};

} // namespace qb::test
