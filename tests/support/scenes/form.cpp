// A small form made of bare platform nodes, for the tests of the driver and of the real window.
#include "base/clock.h"
#include "platform/display/stage.h"
#include "platform/system/file_dialogs.h"
#include "platform/text/plain_text_field.h"
#include "support/driver/scene.h"
#include "ui/windows/tool_tip_manager.h"

namespace qb {
namespace {

constexpr Color BACKGROUND = 0x242527;
constexpr Color PANEL = 0x393C41;
constexpr Color ACCENT = 0x48B7F1;
constexpr Color LETTERS = 0xD2D2D2;
constexpr double MINUTE = 60'000;

// The text is read as HTML, so a caller with plain text must escape it first, as `addRows` does.
Ref<PlainTextField> addLabel(Sprite& parent, const RichText& text, Point place, const TextFormat& format = {}) {
    const auto label = parent.add<PlainTextField>(TextStyle{.size = 14, .color = LETTERS}.with(format), AutoSize::LEFT);
    label->setHtmlText(text);
    label->setTextShadow(true);
    label->setLinkColor(ACCENT);
    label->setPosition(place.x, place.y);
    return label;
}

// The shape is drawn from the plate's own corner and the plate is then moved, so that children are
// placed relative to it: a button's caption at {25, 4} stays inside the button wherever that
// stands.
Ref<Sprite> addPlate(Sprite& parent, const Rect& area, Color color, double alpha = 1) {
    const auto plate = parent.add<Sprite>();
    plate->graphics().beginFill(color, alpha);
    plate->graphics().drawRect(0, 0, area.width, area.height);
    plate->setPosition(area.x, area.y);
    return plate;
}

// Lays out its controls once, at fixed places, and lets most actions report through `tell` in one
// status line, where a test can read what happened.
class Form : public Sprite {
protected:
    void build() override {
        // Comes before `addEntry`, which registers a tool tip.
        ToolTipManager::init(this, Stage::instance().stageRect());
        addLabel(*this, "Guest book", {20, 10}, {.font = "FreeSet", .size = 22, .bold = true});
        _status = addLabel(*this, "Ready", {20, 190});
        _status->setName("status");
        addEntry();
        addSearch();
        addRows();
        addUnseenTexts();
        addHandle();
        addButton("Open", {20, 220}, [this] {
            FileDialogs::openFile({}, {this, [this](const LocalFile& file) { tell("Opened " + file.path()); }});
        });
        addButton("Later", {130, 220}, [this] { delay(10 * MINUTE, {this, [this] { tell("Time is up"); }}); });
        // Nothing in the form catches this, so the exception leaves the click listener and reaches
        // whatever dispatched the click.
        addButton("Break", {240, 220}, [] { throw std::runtime_error("broken on purpose"); });
        addButton("Lock", {350, 220}, [this] { lock(); });
        // One label gathers the hard cases of text: a link with an escaped ampersand, nested
        // styles, two right-to-left scripts among left-to-right words, a character beyond 16 bits,
        // a tab and a fractional font size.
        addLabel(*this,
                 "Read <a href='https://example.org/?a=1&amp;b=2'>the rules</a> <b>first</b>, <u>please</u>: "
                 "<i>שלום עולם</i> 😀 مرحبا\tend",
                 {20, 270}, {.size = 15.5});
    }

private:
    // Sign reads the name when it is pressed, not when it is built, so the greeting has what was
    // typed by then.
    void addEntry() {
        _name = addInput("Name:", 60);
        addInput("Password:", 100)->setDisplayAsPassword(true);
        ToolTipManager::registerToolTip(addButton("Sign", {110, 140}, [this] { tell("Welcome, " + _name->text()); }),
                                        "Sign the book");
        // Has an action like the other buttons, so that a click which wrongly got through would
        // show as "Erased" in the status line.
        const auto disabled = addButton("Erase", {220, 140}, [this] { tell("Erased"); });
        disabled->setMouseEnabled(false);
        disabled->setAlpha(0.5);
    }

    // Built as the house's inputs are: the entry hides behind a prompt, and takes the focus a moment after a press.
    void addSearch() {
        const auto box = addPlate(*this, {500, 10, 200, 24}, PANEL);
        const auto entry = box->add<PlainTextField>(TextFormat{.size = 14, .color = LETTERS});
        entry->setType(TextFieldType::INPUT);
        entry->setHeight(24);
        entry->setVisible(false);
        const auto prompt = addLabel(*box, "Search", {});
        prompt->setMouseEnabled(false);
        // Shows the entry before giving it the focus. Until this has run the entry is hidden, so
        // text typed straight after the press does not reach it.
        const Callback<> open(this, [entry, prompt] {
            prompt->setVisible(false);
            entry->setVisible(true);
            Stage::instance().setFocus(entry);
        });
        box->on(MouseEvent::MOUSE_DOWN, this, [open] { delay(10, open); });
    }

    // Both rows have a button with the same caption, at y 60 and y 92, so only the name beside it
    // tells one from the other.
    void addRows() {
        double y = 60;
        for (const std::string name : {"Ann", "Bob"}) {
            addLabel(*this, escaped(name), {500, y + 4});
            addButton("Greet", {700, y}, [this, name] { tell("Hello " + name); });
            y += 32;
        }
    }

    // Each label is in the tree but cannot be seen, each for a different reason: not visible,
    // fully transparent, clipped to an area far below its single line, or covered. The plate must
    // be added after "Buried" to lie on top of it.
    void addUnseenTexts() {
        addLabel(*this, "Hidden", {500, 140})->setVisible(false);
        addLabel(*this, "Faded", {500, 160})->setAlpha(0);
        addLabel(*this, "Clipped", {500, 180})->setClipRect(Rect{0, 100, 10, 10});
        addLabel(*this, "Buried", {500, 200});
        addPlate(*this, {495, 198, 80, 24}, PANEL);
    }

    void addHandle() {
        // A plain pointer, since a listener that held a counted reference to its own node would
        // keep that node alive. The parent owns the handle.
        Sprite* handle = addPlate(*this, {20, 320, 40, 40}, ACCENT).get();
        handle->setName("handle");
        handle->on(MouseEvent::MOUSE_DOWN, handle, [handle] { handle->startDrag(); });
        handle->on(MouseEvent::MOUSE_UP, handle, &Sprite::stopDrag);
    }

    // Dims the whole stage with a plate added last, which therefore lies over the controls and
    // takes the next click itself; that click removes it. Its size is that of the stage at the
    // moment of locking.
    void lock() {
        Sprite* cover = addPlate(*this, Stage::instance().stageRect(), 0, 0.5).get();
        cover->on(MouseEvent::CLICK, cover, &Sprite::removeFromParent);
    }

    Ref<PlainTextField> addInput(const RichText& caption, double y) {
        addLabel(*this, caption, {20, y});
        const auto input = add<PlainTextField>(TextFormat{.size = 14, .color = LETTERS});
        input->setType(TextFieldType::INPUT);
        input->setBackgroundColor(PANEL);
        input->setPosition(110, y);
        input->setWidth(210);
        input->setHeight(22);
        return input;
    }

    Ref<Sprite> addButton(const RichText& caption, Point place, std::function<void()> action) {
        const auto button = addPlate(*this, {place.x, place.y, 100, 28}, PANEL);
        addLabel(*button, caption, {25, 4});
        // Makes the button itself the target of a click on its caption, so the caption's label
        // never takes the mouse.
        button->setMouseChildren(false);
        button->on(MouseEvent::CLICK, this, std::move(action));
        return button;
    }

    // Sets plain text, unlike `addLabel`, so a name typed with tags is not read as markup.
    void tell(const std::string& text) { _status->setText(text); }

    Ref<PlainTextField> _name;
    Ref<PlainTextField> _status;
};

const driver::Scene FORM("form", [] {
    // The form paints no ground of its own, so the colour is set on the stage.
    Stage::instance().setColor(BACKGROUND);
    Stage::instance().add<Form>();
});

} // namespace
} // namespace qb
