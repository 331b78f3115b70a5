/*
 * Joins two sides of a text back-end: a sprite for the display tree and a device overlay for the
 * user. Text and selection are read from the overlay itself, while style and behaviour are held in
 * one settings record that is passed on whole at each change. Position and size go through
 * `render()`, which acts only while the snapshot exists.
 */
#pragma once

#include "base/clock.h"
#include "platform/display/sprite.h"
#include "platform/system/device/native_text_overlay.h"
#include "ui/core/i_text_input.h"

namespace qb {

class Bitmap;

/// The back-end of text controls on iOS: the device's own text entry. Nothing can be drawn over that, so while it is
/// not being edited it is frozen: hidden, with a snapshot in its place. Its events are repeated here without bubbling.
class NativeText : public Sprite, public ITextInput {
public:
    /// Whether this is iOS and the device can make an overlay. Only then can a `NativeText` be made.
    static bool isAvailable();

    // More than one line asks for a multi-line overlay and multiplies the height.
    explicit NativeText(int numberOfLines = 1);

    using Sprite::off;
    using Sprite::on;

    DisplayObject* node() override { return this; }
    const Ref<NativeTextOverlay>& inputObject() const { return _overlay; }
    const Ref<NativeTextOverlay>& stt() const { return _overlay; }

    // The overlay does not move along with the sprite, so each move has to place it again.
    void setX(double x) override;
    void setY(double y) override;
    double width() const override { return _width; }
    void setWidth(double width) override;
    /// Follows from the font and the number of lines.
    double height() const override { return _height; }
    void setHeight(double) override {}
    void setVisible(bool) override {}

    // Fetches the overlay's text on each call, since the user may have edited it. The reference is
    // to `_text`, so a later call can change what it shows.
    const std::string& text() const override { return _text = _overlay->text(); }
    void setText(const std::string& text) override;
    int length() const { return static_cast<int>(text().size()); }
    bool multiline() const override { return _numberOfLines > 1; }

    Color color() const override { return _settings.color; }
    void setColor(Color color) override;
    TextAlign textAlign() const override { return _textAlign; }
    void setTextAlign(TextAlign align) override;
    void setFontFamily(const std::string& family) override { configure(_settings.fontFamily, family); }
    // The size as it was asked for, without `SIZE_INCREASE`: after `setFontSize(12)` it is 12.
    int fontSize() const;
    void setFontSize(int size) override;
    void setFontPosture(const std::string& posture) override { configure(_settings.fontPosture, posture); }
    void setFontWeight(const std::string& weight) override { configure(_settings.fontWeight, weight); }

    void setEditable(bool editable) override { configure(_settings.editable, editable); }
    void setDisplayAsPassword(bool masked) override { configure(_settings.displayAsPassword, masked); }
    int maxChars() const override { return _settings.maxChars; }
    void setMaxChars(int count) override { configure(_settings.maxChars, count); }
    void setRestrict(const std::string& pattern) override { configure(_settings.restrict, pattern); }
    void setAutoCapitalize(const std::string& mode) override { configure(_settings.autoCapitalize, mode); }
    void setAutoCorrect(bool correct) override { configure(_settings.autoCorrect, correct); }
    void setLocale(const std::string& locale) override { configure(_settings.locale, locale); }
    void setReturnKeyLabel(const std::string& label) override { configure(_settings.returnKeyLabel, label); }
    void setSoftKeyboardType(const std::string& type) override { configure(_settings.softKeyboardType, type); }

    int selectionActiveIndex() const override { return _overlay->selectionActiveIndex(); }
    int selectionAnchorIndex() const override { return _overlay->selectionAnchorIndex(); }
    void setSelection(int anchorIndex, int activeIndex) override { _overlay->selectRange(anchorIndex, activeIndex); }
    /// Puts the caret after the last character.
    void setFocus() override;

    // Takes the snapshot at once and hides the overlay after a short delay; `unfreeze()` in
    // between calls that off.
    void freeze();
    void unfreeze() override;
    // Needed because a moved ancestor changes the global position without a call of `setX` or
    // `setY` here.
    void validate() override { render(); }

protected:
    void build() override;

private:
    // `setting` is a field of `_settings`, so it must be written before the record goes to the
    // overlay. Callers that need a new view port or snapshot call `render()` themselves.
    template <class T> void configure(T& setting, const T& value) {
        setting = value;
        _overlay->configure(_settings);
    }
    template <class Payload> void repeat(EventName<Payload> name);

    void onAddedToStage();
    void onRemovedFromStage();
    void onSettled();
    void onPress(MouseEvent& event);
    void onFocusIn();
    void onFocusOut();
    void render();
    void takeSnapshot();
    void showFrozen(bool frozen);
    double lineHeight() const;

    int _numberOfLines;
    Ref<NativeTextOverlay> _overlay;
    // Its `fontSize` is the enlarged one.
    NativeTextOverlay::Settings _settings;
    TextAlign _textAlign = TextAlign::LEFT;
    mutable std::string _text;
    double _width = 0;
    double _height = 0;
    // In stage coordinates; its size is also that of the snapshot.
    Rect _viewPort;
    // Follows the overlay's focus events and keeps `onSettled()` from freezing a field in use.
    bool _focused = false;
    // Null off the stage, where `render()` and `takeSnapshot()` therefore do nothing.
    Ref<Bitmap> _snapshot;
    // This call and the two below are cancelled on removal from the stage, so none acts on a
    // detached overlay.
    DelayedCall _settling;
    DelayedCall _freezing;
    DelayedCall _focusing;
};

} // namespace qb
