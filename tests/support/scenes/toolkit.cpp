// The controls, windows and pop-ups of the toolkit, each a click away, with names that must show as typed.
#include "platform/display/stage.h"
#include "support/driver/scene.h"
#include "ui/controls/button.h"
#include "ui/controls/combos/combo_box_of.h"
#include "ui/controls/inputs/date_selector.h"
#include "ui/controls/inputs/text_input_with_error_message.h"
#include "ui/controls/pickers/color_picker.h"
#include "ui/controls/pickers/range_selector.h"
#include "ui/controls/sliders/volume_control.h"
#include "ui/core/canvas.h"
#include "ui/windows/alert.h"
#include "ui/windows/baloon.h"
#include "ui/windows/dialog.h"
#include "ui/windows/overlay_layers.h"
#include "ui/windows/promt.h"
#include "ui/windows/tool_tip_manager.h"
#include "ui/windows/window_manager.h"

namespace qb {
namespace {

// Holds tags, an ampersand and quotes, so a control that reads it as markup shows something other
// than these letters. Callers escape it where the text is HTML and otherwise pass it as it is.
const std::string HOSTILE_NAME = R"(<b>x</b> & <img src="/etc/passwd">)";
constexpr Size BUTTON{110, 40};
constexpr double GAP = 10;
constexpr int COMBO_CHOICES = 12;

// Builds a row of buttons that open windows, with the pop-up controls below them. What a test
// types into the prompt comes back in the status line.
class Toolkit : public Sprite {
protected:
    void build() override {
        Stage::instance().setColor(AppColors::GRAY_3);
        addWindowButtons();
        addPopUps();
        // Emplaced only now, after the controls, so that the layers lie above them; hence the
        // member is optional.
        _layers.emplace(*this);
        // `_hint` is set by `addWindowButtons`, so this must come after it.
        ToolTipManager::registerToolTip(_hint, HOSTILE_NAME + " has shared a file");
    }

private:
    void addWindowButtons() {
        const std::string& name = HOSTILE_NAME;
        addButton("Alert", [name] { Alert::show("Saved " + escaped(name)); });
        // Only the name is escaped; the bold tags around it are meant as markup.
        addButton("Dialog",
                  [name] { Dialog::show("Delete <b>" + escaped(name) + "</b>?", {}, {}, {.okLabel = "Yes"}); });
        addButton("Prompt", [this] {
            Promt::show("Name of the new group", {this, [this](const std::string& typed) { tell(typed); }});
        });
        addButton("Window", [name] {
            WindowManager::showWindow(
                make<Window>(make<Canvas>(420, 200, AppColors::GRAY_4), WindowFrame{.title = name}));
        });
        addButton("Balloon", [this, name] { add<Baloon>("Downloaded file: <b>" + escaped(name) + "</b>"); });
        // A click does nothing: the button is there for the tool tip that `build` gives it.
        _hint = addButton("Hint", [] {});
    }

    void addPopUps() {
        const auto combo = add<ComboBoxOf<int>>();
        combo->setName("combo");
        // The value -1 keeps this entry apart from the choices, which run from 0 to 11.
        combo->addItem(HOSTILE_NAME, -1);
        for (int index = 0; index < COMBO_CHOICES; ++index)
            combo->addItem(concat("choice ", index), index);
        combo->setPosition(GAP, 80);
        combo->setSize(200, 40);

        const auto date = add<DateSelector>();
        date->setName("date");
        date->setPosition(230, 80);
        const auto picker = add<ColorPicker>();
        picker->setName("colour");
        picker->setPosition(360, 80);
        const auto volume = add<VolumeControl>();
        volume->setName("volume");
        volume->setPosition(420, 80);

        const auto error = add<TextInputWithErrorMessage>();
        error->setPosition(GAP, 300);
        error->setSize(200, 30);
        addButton("Wrong", [error] { error->showError(HOSTILE_NAME); });

        // The selector is not added to the scene here but shown at this place on each click, the
        // same one each time.
        addButton("Range", [this] { _range->show({GAP + RangeSelector::LEFT_OFFSET, 140}); });

        // Created after the buttons whose actions write to it, which is early enough because those
        // run only on a click, once `build` is done.
        _status = add<TextField>(AppFontNames::ARIAL, 14, AppColors::GRAY_8);
        _status->setName("status");
        _status->setPosition(GAP, 360);
    }

    // The order of calls decides the place: each button stands 120 to the right of the last, so
    // the first is at x 10 and "Wrong", the seventh, at 730. A new call in between moves the later
    // ones.
    Ref<Button> addButton(const std::string& label, std::function<void()> onClick) {
        const auto button = add<Button>(label);
        button->setSize(BUTTON.width, BUTTON.height);
        button->setPosition(GAP + _buttons++ * (BUTTON.width + GAP), 20);
        button->on(MouseEvent::CLICK, this, [onClick = std::move(onClick)] { onClick(); });
        return button;
    }

    void tell(const std::string& text) { _status->setText(text); }

    int _buttons = 0;
    Ref<TextField> _status;
    Ref<Button> _hint;
    Ref<RangeSelector> _range = make<RangeSelector>();
    /// Over the controls, as in the client.
    std::optional<OverlayLayers> _layers;
};

const driver::Scene TOOLKIT("toolkit", [] { Stage::instance().add<Toolkit>(); });

} // namespace
} // namespace qb
