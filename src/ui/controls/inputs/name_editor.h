#pragma once

#include "ui/core/container.h"

namespace qb {

class Button;
class TextInput;

struct NameEditorEvent {
    /// With the new text.
    static constexpr EventName<std::string> APPLY_EDIT{"applyEdit"};
    static constexpr EventName<> CANCEL_EDIT{"cancelEdit"};
};

/// Renames something in place. It takes the focus when it is shown; its owner takes it away after either event.
class NameEditor : public Container {
public:
    NameEditor();

    /// As given, or last applied.
    const std::string& text() const { return _text; }
    void setText(const std::string& text);

    const Ref<TextInput>& input() const { return _input; }
    /// They stand outside the editor, right and left of the entry, until the owner moves them.
    const Ref<Button>& editBtn() const { return _editBtn; }
    const Ref<Button>& cancelBtn() const { return _cancelBtn; }

protected:
    void draw() override;

private:
    void apply();
    void cancel();

    Ref<TextInput> _input;
    Ref<Button> _editBtn;
    Ref<Button> _cancelBtn;
    std::string _text;
};

} // namespace qb
