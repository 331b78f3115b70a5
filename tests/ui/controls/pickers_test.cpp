/*
 * Drives the pickers, sliders, bars, volume and zoom controls on a scene with simulated clicks,
 * drags, pointer moves and keys, then checks what they hold, announce, show and focus. A test puts
 * a control on the scene, sets it up, sends input and, where the outcome is animated, runs
 * finishTweens() before it looks. Events are compared as ordered lists or counts, so an extra
 * announcement fails a test as a lacking one does. The focus and the stage are shared by the
 * controls of a test, so the order of the key presses is part of each scenario. Months in
 * Date::local and Date::utc count from zero: 9 is October.
 */
#include "base/lists.h"
#include "platform/display/stage.h"
#include "platform/input/cursors.h"
#include "platform/input/keyboard.h"
#include "platform/input/keyboard_event.h"
#include "support/environment.h"
#include "support/ui_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/combos/input_combo_box.h"
#include "ui/controls/inputs/text_input.h"
#include "ui/controls/pickers/calendar.h"
#include "ui/controls/pickers/calendar_cell_renderer.h"
#include "ui/controls/pickers/calendar_task_edit_window_date_redactor.h"
#include "ui/controls/pickers/color_picker.h"
#include "ui/controls/pickers/palette.h"
#include "ui/controls/pickers/palette_renderer.h"
#include "ui/controls/pickers/range_selector.h"
#include "ui/controls/sliders/download_bar.h"
#include "ui/controls/sliders/progress_bar.h"
#include "ui/controls/sliders/slider.h"
#include "ui/controls/sliders/volume_control.h"
#include "ui/controls/toggle_icon_button.h"
#include "ui/controls/zoom/zoom_control.h"
#include "ui/core/app_colors.h"
#include "ui/core/text_field.h"

#include <cmath>

namespace qb {
namespace {

using testing::ElementsAre;
using ToolkitJourney = test::UiFixture;

// Adds a log of events to the UI fixture. Tests that need no log run on ToolkitJourney, the bare
// fixture under another name.
class Pickers : public test::UiFixture {
protected:
    // Appends the event's name to the log each time the control announces it. The listener is
    // registered with the scene as its owner and captures the name by value, since it runs long
    // after this call has returned.
    void record(const Ref<DisplayObject>& control, EventName<> name) {
        control->on(name, &scene(), [this, name] { heard.emplace_back(name.text); });
    }
    // Finds the swatch by position, so it relies on the renderers being found in the same order as
    // Palette::getColors() lists the colours. The palette must be open, and the colour must be
    // given exactly as listed, alpha included.
    static Ref<PaletteRenderer> swatch(Color color) {
        return findAll<PaletteRenderer>().at(indexOf(Palette::getColors(), color));
    }

    // One list for all recorded controls, in the order of the announcements. The zoom tests put
    // the chosen values in it instead of event names.
    std::vector<std::string> heard;
};

// Covers October 2024 in Berlin, where the clocks go back on the 27th, then steps over the turn of
// the year.
TEST_F(ToolkitJourney, DatePickerCrossesADaylightSavingDayAndAMonthsEnd) {
    const test::TimeZone zone("Europe/Berlin");
    const auto calendar = add<Calendar>();
    int changes = 0;
    calendar->on(Event::CHANGE, &scene(), [&] { ++changes; });
    calendar->setSelectedDate(Date::local(2024, 9, 5, 14));

    // Six weeks of seven days. The first cell is Monday 30 September, and the expected day simply
    // runs on past the month's end: index 5 is day 35 of September, so 5 October, and index 41 is
    // 10 November. Cells made by adding 24 hours each would fall to 23:00 of the day before after
    // the 27th, which lasts 25 hours.
    const auto cells = findAll<CalendarCellRenderer>();
    ASSERT_EQ(cells.size(), 42u);
    for (int index = 0; index < 42; ++index)
        EXPECT_EQ(cells[index]->date(), Date::local(2024, 8, 30 + index));

    // 30 September plus 5 is 5 October, the day already selected.
    click(cells[5]);
    EXPECT_EQ(changes, 0) << "the marked day takes no click";
    Stage::instance().setFocus(calendar);
    for (const int press : {Keyboard::ENTER, Keyboard::SPACE})
        key(press);
    EXPECT_EQ(changes, 0) << "nor a key";
    // The hour is still 14, which shows that nothing was picked again: a picked day comes back at
    // midnight, as the next click shows.
    EXPECT_EQ(calendar->selectedDate(), Date::local(2024, 9, 5, 14));
    // 30 September plus 33 is 2 November, a trailing day of the October sheet. Picking it also
    // turns the sheet to November.
    click(cells[33]);
    finishTweens();
    EXPECT_EQ(calendar->selectedDate(), Date::local(2024, 10, 2));
    EXPECT_TRUE(find("November 2024"));

    clickOn("nextMonth");
    // The second click comes before finishTweens() has let the first turn end. Both must count,
    // from November to January, and just one sheet of 42 cells may be left afterwards.
    advance(100);
    clickOn("nextMonth");
    finishTweens();
    EXPECT_TRUE(find("January 2025"));
    ASSERT_EQ(findAll<CalendarCellRenderer>().size(), 42u);
    // The cells are looked up afresh because the sheet has changed. January 2025 starts on a
    // Wednesday, so its sheet begins with 30 December and index 2 is the 1st.
    click(findAll<CalendarCellRenderer>()[2]);
    EXPECT_EQ(calendar->selectedDate(), Date::local(2025, 0, 1));
    // Only the two picked days count. Neither setSelectedDate(), called with the listener already
    // in place, nor turning the months announces a change.
    EXPECT_EQ(changes, 2);

    // 1 January 2024 is a Monday, yet it stands at index 7: the first row is given to the last
    // week of December.
    calendar->setSelectedDate(Date::local(2024, 0, 1));
    EXPECT_TRUE(findAll<CalendarCellRenderer>()[7]->selected()) << "a Monday the first starts the second row";
}

TEST_F(ToolkitJourney, RangePickerOrdersItsDaysAndForgetsCancelledOnes) {
    const test::TimeZone zone("Europe/Berlin");
    const auto selector = make<RangeSelector>();
    selector->show({200, 50});
    EXPECT_EQ(selector->width(), 726);
    // Both sheets are set to March 2024, so the same day appears on each and the order of the
    // picks can be told apart from the order of the sheets.
    for (const auto& calendar : findAll<Calendar>())
        calendar->setSelectedDate(Date::local(2024, 2, 15));
    const auto cells = findAll<CalendarCellRenderer>();
    ASSERT_EQ(cells.size(), 84u);
    // The remainder by 42 restarts the count for the second sheet. Both begin on Monday 26
    // February; in this leap year index 3 is the 29th and index 4 is 1 March.
    for (int index = 0; index < 84; ++index)
        EXPECT_EQ(cells[index]->date(), Date::local(2024, 1, 26 + index % 42)) << "the clocks go forward on 31 March";
    // The second sheet gives the earlier day: index 5 is 2 March. Index 36 on the first sheet is 2
    // April. The range must still run from March to April, whichever sheet each day came from.
    click(findAll<CalendarCellRenderer>()[42 + 5]);
    click(findAll<CalendarCellRenderer>()[36]);
    finishTweens();
    screenshot("range_selector");
    clickOn("OK");
    EXPECT_FALSE(selector->stage());
    EXPECT_EQ(selector->range().from, Date::local(2024, 2, 2));
    EXPECT_EQ(selector->range().to, Date::local(2024, 3, 2));

    selector->show({200, 50});
    // Index 20 is 17 March. Cancel must drop it, and the update() that follows must not bring it
    // into the range either.
    click(findAll<CalendarCellRenderer>()[20]);
    clickOn("Cancel");
    selector->update();
    EXPECT_EQ(selector->range().from, Date::local(2024, 2, 2));

    // Tab reaches the first sheet, which shows that it has the focus, and its keys pick as a click does.
    selector->show({200, 50});
    const auto from = findAll<Calendar>().at(0);
    // A point one pixel below the sheet's top edge, turned into stage coordinates for pixel(). It
    // is read before and after Tab, so the test needs no knowledge of the ring's colour.
    const Point ring = from->localToGlobal({20, 1});
    const Color unfocused = pixel(ring);
    key(Keyboard::TAB);
    ASSERT_EQ(Stage::instance().focus(), from);
    EXPECT_NE(pixel(ring), unfocused) << "the focus shows";
    // The mark starts on the stored 2 March, not on the cancelled 17th, so one step to the right
    // gives the 3rd.
    key(Keyboard::RIGHT);
    key(Keyboard::ENTER);
    clickOn("OK");
    EXPECT_EQ(selector->range().from, Date::local(2024, 2, 3));
}

TEST_F(ToolkitJourney, PickersAndBarsInEachState) {
    addAt<Calendar>({20, 20});
    addAt<Slider>({420, 20})->setValue(4);
    addAt<Slider>({540, 20})->setEnabled(false);
    double y = 70;
    // Empty, partly filled and full bars, each progress bar beside a download bar of the same
    // value.
    for (const double value : {0.0, 0.2, 0.5, 1.0}) {
        const auto bar = addAt<ProgressBar>({420, y});
        bar->setWidth(200);
        bar->setPrefix("Completed: ");
        bar->setValue(value);
        addAt<DownloadBar>({640, y})->setDownloadProgress(value);
        y += 30;
    }
    addAt<VolumeControl>({440, 340})->open();
    addAt<ColorPicker>({500, 250})->setEnabled(false);
    const auto picker = addAt<ColorPicker>({720, 250});
    picker->setColor(0xFF00FF00);
    picker->open();
    finishTweens();
    screenshot("pickers");
    // pixel() reports the colour without its alpha, so 0xFF00FF00 is read as 0x00FF00.
    EXPECT_EQ(pixel(picker), 0x00FF00u);
    EXPECT_THAT(shownTexts(), testing::IsSupersetOf({"Completed: 0%", "20%", "Completed: 100%"}));
}

TEST_F(Pickers, PalettePreviewsChoosesAndStaysOnTheStage) {
    // So near the corner that the palette has to open up and to the left: its bottom right corner
    // is expected at (1190, 760), beside the picker.
    const auto picker = addAt<ColorPicker>({1200, 760});
    record(picker, Event::CHANGE);
    picker->setColor(0xDCDCDC);
    // Counted before the palette first opens, so that the comparison at the end shows whether
    // opening and closing it left listeners on the stage.
    const auto listeners = stage().listenerCount();
    click(picker);
    finishTweens();
    const Rect bounds = findAll<Palette>().at(0)->getBounds(nullptr);
    EXPECT_EQ(bounds.bottomRight(), (Point{1190, 760}));

    // Hovering only previews: the picker shows the swatch's colour, and takes back its own once
    // the pointer leaves.
    moveMouse(swatch(0xFFFF4F4F));
    EXPECT_EQ(pixel(picker), 0xFF4F4Fu);
    moveMouse({5, 5});
    EXPECT_EQ(pixel(picker), 0xDCDCDCu);
    click(swatch(0xFF0000FF));
    finishTweens();
    EXPECT_EQ(picker->color(), 0xFF0000FF);
    EXPECT_TRUE(findAll<Palette>().empty());

    picker->open();
    click({5, 5});
    finishTweens();
    EXPECT_TRUE(findAll<Palette>().empty());
    picker->open();
    // Choosing the colour it already has announces nothing, so the log holds a single change. The
    // picker is then removed with no finishTweens() between, and the palette must go with it at
    // once.
    click(swatch(0xFF0000FF));
    picker->removeFromParent();
    EXPECT_TRUE(findAll<Palette>().empty());
    EXPECT_THAT(heard, ElementsAre("change"));
    EXPECT_EQ(stage().listenerCount(), listeners);
}

// Tab stops at the picker and Enter opens its palette; the arrows mark a swatch beside the selected one and preview it,
// Up to the nearer of the row above (the left of two as near), and Space chooses it; Escape closes with no choice.
TEST_F(Pickers, PaletteIsWorkedFromTheKeyboard) {
    const auto picker = addAt<ColorPicker>({20, 20});
    record(picker, Event::CHANGE);
    const std::vector<Color> colors = Palette::getColors();
    const std::size_t middle = colors.size() / 2;
    const std::size_t rowAboveStart = 45;
    picker->setColor(colors[middle]);

    key(Keyboard::TAB);
    ASSERT_EQ(Stage::instance().focus(), picker);
    key(Keyboard::ENTER);
    finishTweens();
    ASSERT_EQ(findAll<Palette>().size(), 1U);
    key(Keyboard::RIGHT);
    // The mask takes the alpha off the listed colour, since pixel() reports none.
    EXPECT_EQ(pixel(picker), colors[middle + 1] & AppColors::WHITE);
    // Up leads from the swatch after the middle to index 51, and Left from there to 50, which is
    // rowAboveStart + 5.
    key(Keyboard::UP);
    key(Keyboard::LEFT);
    screenshot("palette_marked_by_keys");
    key(Keyboard::SPACE);
    finishTweens();
    EXPECT_EQ(picker->color(), colors[rowAboveStart + 5]);
    EXPECT_TRUE(findAll<Palette>().empty());
    EXPECT_THAT(heard, ElementsAre("change"));
    EXPECT_EQ(Stage::instance().focus(), picker);

    // Space opens the palette too. Down then previews another swatch, and Escape must bring back
    // the chosen colour without a change event.
    key(Keyboard::SPACE);
    key(Keyboard::DOWN);
    key(Keyboard::ESCAPE);
    finishTweens();
    EXPECT_TRUE(findAll<Palette>().empty());
    EXPECT_EQ(pixel(picker), colors[rowAboveStart + 5] & AppColors::WHITE);
    EXPECT_THAT(heard, ElementsAre("change"));

    // The picker still has the focus from before, so this shows that a disabled one ignores the
    // key itself, not merely that Tab passes it.
    picker->setEnabled(false);
    key(Keyboard::ENTER);
    EXPECT_TRUE(findAll<Palette>().empty());
}

TEST_F(Pickers, SliderSnapsAndWithoutLiveDraggingReportsOnce) {
    const auto slider = add<Slider>();
    slider->setWidth(1030);
    slider->setMaximum(100);
    slider->snapInterval = 1;
    slider->liveDragging = false;
    record(slider, Event::CHANGE);
    record(slider, Event::COMPLETE);
    // The knob travels 1000 pixels for 100 units, 10 to a unit. The pointer moves 441 - 15 = 426
    // pixels, which is 42.6 and snaps to 43, so the knob comes to rest at 430 and not under the
    // pointer.
    drag({15, 15}, {441, 200});
    EXPECT_EQ(slider->value(), 43);
    EXPECT_EQ(findAll<Button>().at(0)->x(), 430);
    // Raising the minimum above the value lifts the value to it, and does so silently: the log
    // still holds only the drag's two events.
    slider->setMinimum(50);
    EXPECT_EQ(slider->value(), 50);
    EXPECT_THAT(heard, ElementsAre("change", "complete"));
}

// A key sets what a drag of the knob to that place and a release there set, with the same events, live or not; the
// arrows step by the snap interval, or by a twentieth of a range without one, and Page Up and Down by a tenth.
TEST_F(Pickers, ASliderMovedByAKeyEndsAsADragToThatPlaceDoes) {
    for (const bool live : {true, false}) {
        SCOPED_TRACE(live ? "live" : "at the release");
        const auto slider = addAt<Slider>({20, 20});
        slider->setWidth(130);
        slider->setMaximum(100);
        slider->snapInterval = 1;
        slider->liveDragging = live;
        record(slider, Event::CHANGE);
        record(slider, Event::COMPLETE);
        const auto knob = findAll<Button>().at(0);
        press(knob);
        // Far beyond the slider's right end, so the value is held at the maximum.
        moveMouse({400, 35});
        release({400, 35});
        // Takes the drag's events and empties the log in one step, so that the events of the End
        // key can be compared with them. The setValue(0) below must add none for that to hold.
        const std::vector<std::string> dragged = std::exchange(heard, {});
        const double draggedX = knob->x();
        ASSERT_EQ(slider->value(), 100);
        slider->setValue(0);
        Stage::instance().setFocus(slider);
        key(Keyboard::END);
        EXPECT_EQ(slider->value(), 100);
        EXPECT_EQ(knob->x(), draggedX);
        EXPECT_EQ(heard, dragged);

        std::vector<double> values;
        // From 100: Left 99, Down 98, Page Down 88, Home 0, Up 1, Right 2, Page Up 12. A page is a
        // tenth of the range, ten units here, whatever the snap interval.
        for (const int code : {Keyboard::LEFT, Keyboard::DOWN, Keyboard::PAGE_DOWN, Keyboard::HOME, Keyboard::UP,
                               Keyboard::RIGHT, Keyboard::PAGE_UP}) {
            key(code);
            values.push_back(slider->value());
        }
        EXPECT_THAT(values, ElementsAre(99, 98, 88, 0, 1, 2, 12));
        // Without this the second round would find the first slider's knob at index 0.
        scene().removeChildren();
        heard.clear();
    }
    // With no snap interval set, a step is 1/20 = 0.05 and a page 1/10, so the value goes to 0.05
    // and then 0.15.
    const auto volume = add<Slider>();
    volume->setMaximum(1);
    Stage::instance().setFocus(volume);
    key(Keyboard::RIGHT);
    EXPECT_DOUBLE_EQ(volume->value(), 0.05);
    key(Keyboard::PAGE_UP);
    EXPECT_DOUBLE_EQ(volume->value(), 0.15);
}

// Tab reaches a slider once, its knob being its own, and passes a disabled one over.
TEST_F(Pickers, ASliderIsOneStopAndADisabledOneNone) {
    const auto before = addAt<Button>({20, 20}, "Before");
    const auto slider = addAt<Slider>({120, 20});
    const auto after = addAt<Button>({300, 20}, "After");
    // Reads ten pixels down a column under the slider, after frames() has let it redraw. Comparing
    // the whole column spares the test from knowing on which row the ring lies.
    const auto below = [] {
        frames();
        std::vector<Color> colors;
        for (int y = 46; y < 56; ++y)
            colors.push_back(pixel({170, double(y)}));
        return colors;
    };
    const std::vector<Color> unfocused = below();
    Stage::instance().setFocus(before);
    key(Keyboard::TAB);
    EXPECT_EQ(Stage::instance().focus(), slider);
    EXPECT_NE(below(), unfocused) << "the ring";
    key(Keyboard::TAB);
    EXPECT_EQ(Stage::instance().focus(), after);
    EXPECT_EQ(below(), unfocused);
    slider->setEnabled(false);
    // From the last button Tab goes round to the first; the next Tab would meet the slider and
    // must pass it over.
    key(Keyboard::TAB);
    EXPECT_EQ(Stage::instance().focus(), before);
    key(Keyboard::TAB);
    EXPECT_EQ(Stage::instance().focus(), after);
    slider->setEnabled(true);
    Stage::instance().setFocus(slider);
    // One step moves the slider to 0.5, a twentieth of its default range of 10. The second press
    // comes when it is disabled but was focused before, and must change nothing.
    key(Keyboard::RIGHT);
    slider->setEnabled(false);
    key(Keyboard::RIGHT);
    EXPECT_EQ(slider->value(), 0.5);
}

// Enter on the loudspeaker opens the slider with the focus in it; its keys leave it open, the muted loudspeaker shows
// at the bottom, and Escape closes it with the focus back on the loudspeaker that shows.
TEST_F(Pickers, TheVolumeIsSetWithTheKeysAlone) {
    const auto control = addAt<VolumeControl>({100, 300});
    control->setVolume(1);
    int changes = 0;
    // Set after setVolume(1), so the two changes expected below are those of Down and Home.
    control->on(Event::CHANGE, &scene(), [&] { ++changes; });
    key(Keyboard::TAB);
    key(Keyboard::ENTER);
    finishTweens();
    const auto slider = findAll<Slider>().at(0);
    ASSERT_EQ(Stage::instance().focus(), slider);
    key(Keyboard::DOWN);
    EXPECT_DOUBLE_EQ(control->volume(), 0.95);
    screenshot("volume_focused");
    key(Keyboard::HOME);
    finishTweens();
    EXPECT_EQ(control->volume(), 0);
    EXPECT_TRUE(find("VOLUME_OFF_BW"));
    EXPECT_TRUE(slider->stage()) << "still open";
    EXPECT_EQ(changes, 2);
    key(Keyboard::ESCAPE);
    finishTweens();
    EXPECT_FALSE(slider->stage());
    // Muting has changed the picture, so the focus must be on the loudspeaker shown now. The icon
    // lies inside the focused control, hence contains() and not equality.
    EXPECT_TRUE(Stage::instance().focus()->contains(find("VOLUME_OFF_BW")));
    key(Keyboard::SPACE);
    finishTweens();
    key(Keyboard::TAB);
    finishTweens();
    EXPECT_FALSE(slider->stage()) << "Tab leads away and closes it";
}

// A drag to the bottom closes the slider, whereas the Home key, which mutes as well, leaves it
// open for further keys.
TEST_F(Pickers, VolumeDraggedToTheBottomMutesAndCloses) {
    const auto control = addAt<VolumeControl>({100, 300});
    control->setVolume(1);
    click(control);
    finishTweens();
    drag(findAll<Button>().at(0), {100, 400});
    finishTweens();
    EXPECT_EQ(control->volume(), 0);
    EXPECT_TRUE(find("VOLUME_OFF_BW"));
    EXPECT_TRUE(findAll<Slider>().empty());
}

TEST_F(Pickers, ProgressBarReportsOnlyADragThatMovedIt) {
    const auto bar = add<ProgressBar>();
    bar->setWidth(202);
    bar->setValue(0.333);
    record(bar, Event::CHANGE);
    // A press and release without a move must not announce a change or round the 0.333.
    clickOn("progressHandle");
    EXPECT_TRUE(heard.empty());
    // The bar is 202 wide, so 400 lies beyond its end and the value stops at 1.
    drag(find("progressHandle"), {400, 9});
    EXPECT_EQ(bar->value(), 1);
    EXPECT_THAT(heard, ElementsAre("change"));

    moveMouse(find("progressHandle"));
    EXPECT_TRUE(Cursors::hidden());
    // Removal has to give the cursor back by itself, as the pointer has not moved off the handle.
    // Cursors::hidden() belongs to no one bar, so a hidden cursor would outlast this one.
    bar->removeFromParent();
    EXPECT_FALSE(Cursors::hidden());
}

// To whole per cents, as it shows them; a key that leaves it where it was announces nothing, as such a drag does, and
// an arrow moves it not.
TEST_F(Pickers, AProgressBarMovedByAKeyReportsAsADragThatMovedIt) {
    const auto bar = addAt<ProgressBar>({20, 20});
    bar->setWidth(202);
    bar->setValue(0.333);
    record(bar, Event::CHANGE);
    Stage::instance().setFocus(bar);
    std::vector<double> values;
    for (const int code :
         {Keyboard::RIGHT, Keyboard::PAGE_UP, Keyboard::PAGE_DOWN, Keyboard::END, Keyboard::END, Keyboard::HOME}) {
        key(code);
        // In per cents to one decimal, so that an untouched 33.3 can be told from a value rounded
        // to 33.
        values.push_back(std::round(bar->value() * 1000) / 10);
    }
    // Right leaves 33.3; Page Up makes 43.3, rounded to 43; Page Down gives 33; End gives 100
    // twice and Home 0. The ignored arrow and the second End are silent, which leaves four events.
    EXPECT_THAT(values, ElementsAre(33.3, 43, 33, 100, 100, 0));
    EXPECT_EQ(heard.size(), 4U);
    bar->setEnabled(false);
    key(Keyboard::END);
    EXPECT_EQ(bar->value(), 0);
}

// Both controls step by the same keys, each by its own steps; a key that is no step of the control reaches the screen
// around it, as the player's arrows must through a focused completion bar.
TEST_F(Pickers, SlidersAndBarsStepByKeyAndPassOnWhatIsNoStep) {
    std::vector<int> passed;
    // The scene hears only those keys that the focused control has not kept to itself.
    scene().on(KeyboardEvent::KEY_DOWN, &scene(), [&](const KeyboardEvent& event) { passed.push_back(event.keyCode); });
    const auto slider = addAt<Slider>({20, 20});
    slider->setMaximum(100);
    slider->setValue(50);
    const auto bar = addAt<ProgressBar>({20, 80});
    bar->setWidth(202);
    bar->setValue(0.5);
    const std::vector<int> keys{Keyboard::LEFT, Keyboard::UP,  Keyboard::PAGE_UP, Keyboard::PAGE_DOWN, Keyboard::RIGHT,
                                Keyboard::DOWN, Keyboard::END, Keyboard::HOME,    Keyboard::DELETE,    Keyboard::ENTER};
    // Sends the same keys to either control and notes the value after each. The list of passed
    // keys is emptied first, so that it speaks of this walk alone; rounding to hundredths removes
    // the noise of floating-point sums.
    const auto walk = [&](const Ref<DisplayObject>& control, const std::function<double()>& value) {
        Stage::instance().setFocus(control);
        passed.clear();
        std::vector<double> values;
        for (const int code : keys) {
            key(code);
            values.push_back(std::round(value() * 100) / 100);
        }
        return values;
    };
    // No snap interval is set, so an arrow moves the slider by 100 / 20 = 5 and a page key by 10.
    // The bar below ignores the arrows and moves by 0.1 for a page.
    EXPECT_THAT(walk(slider, [&] { return slider->value(); }), ElementsAre(45, 50, 60, 50, 55, 50, 100, 0, 0, 0));
    EXPECT_THAT(passed, ElementsAre(Keyboard::DELETE, Keyboard::ENTER));
    EXPECT_THAT(walk(bar, [&] { return bar->value(); }), ElementsAre(0.5, 0.5, 0.6, 0.5, 0.5, 0.5, 1, 0, 0, 0));
    EXPECT_THAT(passed, ElementsAre(Keyboard::LEFT, Keyboard::UP, Keyboard::RIGHT, Keyboard::DOWN, Keyboard::DELETE,
                                    Keyboard::ENTER));
}

// The label, the day and the time are one line of text: their letters, of one font and size, stand on one baseline.
TEST_F(Pickers, DateFieldWritesItsDayAndTimeOnOneLine) {
    const auto field = addAt<CalendarTaskEditWindowDateRedactor>({20, 20});
    field->label()->setText("Start:");
    field->setDate(Date::local(2025, 2, 3, 10, 30));
    // The texts sit in different parents, so their origins can be compared only in stage
    // coordinates.
    const auto top = [](const DisplayObject& text) { return text.localToGlobal({0, 0}).y; };
    const double label = top(*field->label());
    EXPECT_EQ(top(*field->inputTime()->input()), label);
    EXPECT_EQ(top(*field->inputDate()->input()->node()), label);
}

TEST_F(Pickers, DateFieldJoinsThePickedDayAndHalfHour) {
    const test::TimeZone zone("America/New_York");
    const auto field = addAt<CalendarTaskEditWindowDateRedactor>({20, 20});
    record(field, Event::CHANGE);
    field->label()->setText("Start:");
    field->setDate(Date::local(2025, 2, 3, 10, 45, 30));
    click(field->inputTime());
    advance(1500);
    screenshot("date_field");
    clickOn("11:00am");
    finishTweens();
    // The listed time replaces the hour and the minutes, 10:45 by 11:00, and the 30 seconds stay.
    EXPECT_EQ(field->date(), Date::local(2025, 2, 3, 11, 0, 30));
    // The local clock reading is taken as if it were UTC, not converted: 11:00:30 in New York on
    // this day would really be 16:00:30 UTC.
    EXPECT_EQ(field->getUTCTime(), Date::utc(2025, 2, 3, 11, 0, 30).time());

    click(field->inputDate());
    advance(500);
    // 9 March 2025 is the day the clocks go forward in New York. The listed 11:00 must still come
    // out as 11:00, not an hour off.
    clickOn("9");
    EXPECT_EQ(field->date(), Date::local(2025, 2, 9, 11));
    EXPECT_EQ(field->getUTCTime(), Date::utc(2025, 2, 9).time());
    EXPECT_THAT(heard, ElementsAre("change", "change"));

    field->setEnabled(false);
    click(field->inputDate());
    advance(500);
    EXPECT_TRUE(findAll<Calendar>().empty());
}

// Tab stops at the date, not at the time list; Space opens the sheet at once, the arrows and Enter pick a day that
// keeps the listed time, Escape closes the sheet's window without a pick, and the date has the focus back each time.
TEST_F(Pickers, DateFieldIsSetFromTheKeyboard) {
    const auto field = addAt<CalendarTaskEditWindowDateRedactor>({20, 20});
    record(field, Event::CHANGE);
    field->setDate(Date::local(2025, 2, 3, 10, 30));
    // Asked anew each time, since the sheet exists only while its window is open.
    const auto sheet = [] { return findAll<Calendar>(); };

    key(Keyboard::TAB);
    ASSERT_EQ(Stage::instance().focus(), field->inputDate());
    screenshot("date_field_focused");
    key(Keyboard::TAB);
    EXPECT_EQ(Stage::instance().focus(), field->inputDate()) << "the only stop";
    key(Keyboard::SPACE);
    ASSERT_EQ(sheet().size(), 1U);
    EXPECT_EQ(Stage::instance().focus(), sheet().at(0));
    // From 3 March, Up goes back a week to 24 February and Left a day to the 23rd, so the mark
    // crosses into the month before.
    key(Keyboard::UP);
    key(Keyboard::LEFT);
    finishTweens();
    screenshot("date_sheet_marked_by_keys");
    key(Keyboard::ENTER);
    EXPECT_EQ(field->date(), Date::local(2025, 1, 23, 10, 30));
    EXPECT_THAT(heard, ElementsAre("change"));
    EXPECT_TRUE(sheet().empty());
    EXPECT_EQ(Stage::instance().focus(), field->inputDate());

    key(Keyboard::ENTER);
    ASSERT_EQ(sheet().size(), 1U);
    // Moves the mark to the 24th, so that Escape has something to discard.
    key(Keyboard::RIGHT);
    key(Keyboard::ESCAPE);
    EXPECT_TRUE(sheet().empty());
    EXPECT_EQ(field->date(), Date::local(2025, 1, 23, 10, 30));
    EXPECT_THAT(heard, ElementsAre("change"));
    EXPECT_EQ(Stage::instance().focus(), field->inputDate());

    field->setEnabled(false);
    key(Keyboard::ENTER);
    EXPECT_TRUE(sheet().empty());
    // With the focus cleared and the field disabled, Tab finds no stop at all and the focus stays
    // null.
    Stage::instance().setFocus(nullptr);
    key(Keyboard::TAB);
    EXPECT_EQ(Stage::instance().focus(), nullptr) << "a disabled date is passed over";
}

TEST_F(Pickers, ZoomDropDownStaysOpenAndTakesEveryChoiceAndShutsByButtonOrOutside) {
    const auto zoom = addAt<ZoomControl>({100, 400});
    zoom->setZoomValues({{ZoomConstants::FIT_TO_ACTUAL_SIZE, "1:1"}, {ZoomConstants::FIT_TO_SMART, "Fit"}});
    zoom->setZoom(0.125);
    // Logs the chosen item's value, not the text on its row: the row "Fit" is heard as "smart".
    scene().on(ZoomItemSelectEvent::ITEM_SELECT, &scene(), [&](const ZoomItem& item) { heard.push_back(item.value); });
    clickOn("Zoom");
    screenshot("zoom");
    clickOn("Fit");
    clickOn("1:1");
    // The row just chosen is clicked again and must be reported again, not swallowed as no change.
    clickOn("1:1");
    EXPECT_THAT(heard, ElementsAre("smart", "fitToActual", "fitToActual"));
    clickOn("Zoom");
    // The exact list shows that the rows are gone and only the zoom label is left; 0.125 is 12.5%,
    // shown as 13%.
    EXPECT_THAT(shownTexts(), ElementsAre("13%"));
    for (const auto& [value, shown] : {std::pair{0.125, "13%"}, {1.0, "100%"}, {16.0, "1600%"}}) {
        zoom->setZoom(value);
        // Both bounds are taken in the zoom control's own coordinates, so they can be compared.
        // The label grows from three characters to five and must not run into the button at any of
        // these lengths.
        const Rect text = find(shown)->getBounds(zoom.get());
        EXPECT_FALSE(text.intersects(zoom->btnZoom()->getBounds(zoom.get()))) << shown;
    }
    zoom->open();
    click({600, 100});
    EXPECT_FALSE(zoom->opened());
}

// Enter on the zoom button opens the drop-down with the focus on its first row; Up and Down lead along the rows and
// Tab round them, Enter and Space choose as a click does and leave it open, and Escape shuts it, back on the button,
// with no window around it closed.
TEST_F(Pickers, TheZoomDropDownIsWorkedFromTheKeyboard) {
    const auto zoom = addAt<ZoomControl>({100, 400});
    zoom->setZoomValues({{ZoomConstants::FIT_TO_ACTUAL_SIZE, "1:1"},
                         {ZoomConstants::FIT_TO_HEIGHT, "Fit to height"},
                         {ZoomConstants::FIT_TO_SMART, "Fit"}});
    zoom->setZoom(1);
    scene().on(ZoomItemSelectEvent::ITEM_SELECT, &scene(), [&](const ZoomItem& item) { heard.push_back(item.value); });
    bool escaped = false;
    // Listens on the stage, where an Escape that the drop-down failed to keep to itself would
    // arrive.
    Stage::instance().on(KeyboardEvent::KEY_DOWN, &scene(),
                         [&](KeyboardEvent& event) { escaped = escaped || event.keyCode == Keyboard::ESCAPE; });
    Stage::instance().setFocus(zoom->btnZoom());
    key(Keyboard::ENTER);
    ASSERT_TRUE(zoom->opened());
    // The focus begins on the first of three rows, so two presses reach the last, and the third
    // must stay there and not go round: Enter then chooses "smart". Up leads to "fitToHeight". Two
    // Tabs go to the last row and round to the first, "fitToActual".
    key(Keyboard::DOWN);
    key(Keyboard::DOWN);
    key(Keyboard::DOWN);
    screenshot("zoom_row_focused");
    key(Keyboard::ENTER);
    key(Keyboard::UP);
    key(Keyboard::SPACE);
    key(Keyboard::TAB);
    key(Keyboard::TAB);
    key(Keyboard::ENTER);
    EXPECT_THAT(heard, ElementsAre("smart", "fitToHeight", "fitToActual"));
    EXPECT_TRUE(zoom->opened());
    key(Keyboard::ESCAPE);
    EXPECT_FALSE(zoom->opened());
    EXPECT_FALSE(escaped);
    EXPECT_EQ(Stage::instance().focus(), zoom->btnZoom());
}

} // namespace
} // namespace qb
