// The commands that look at the screen.
#include "base/text.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/stage.h"
#include "support/driver/query.h"
#include "support/driver/sight.h"

#include <QImage>
#include <cmath>
#include <set>

namespace qb::driver {
namespace {

constexpr std::size_t LONGEST_TREE_TEXT = 60;
/// Around what has the focus in a picture of it, so that its ring and what stands next to it show.
constexpr double FOCUS_MARGIN = 12;

std::string describe(const Rect& rect) {
    return join(std::array{std::round(rect.x), std::round(rect.y), std::round(rect.width), std::round(rect.height)},
                " ");
}

/// A glow, a shadow or a blur on the node or on what holds it.
bool isFiltered(const DisplayObject* node) {
    // Filters on a container also apply to what it holds, hence the walk up through the parents. A
    // null node gives false.
    for (; node; node = node->parent())
        if (!node->filters().empty())
            return true;
    return false;
}

void see(Request& request) {
    // Options are taken out before the target is read, so they may stand anywhere in the line.
    const auto count = request.option("count");
    const bool filtered = request.option("filtered").has_value();
    const Query query(request, Purpose::LOOK);
    if (filtered)
        return waitOut([&] {
            // Looks anew each round without waiting inside the wait, so a target that is missing
            // and one without a filter are treated alike. Only the first match is judged.
            const std::vector<Match> found = query.matches(1);
            return !found.empty() && isFiltered(found.front().node.get()) ? "" : "it is not drawn through a filter";
        });
    if (!count)
        return void(query.await());
    waitOut([&] {
        // The numbers are compared as text, so "count:2" fits and "count:02" does not. `count:0`
        // is met when nothing matches. If patience runs out, the last count found is the failure
        // message.
        const std::string found = concat(query.matches().size());
        return found == *count ? "" : "there are " + found;
    });
}

void awaitAbsence(Request& request) {
    const Query query(request, Purpose::LOOK);
    // One match is enough to keep waiting. A target that was not there to begin with ends the wait
    // at the first look.
    waitOut([&] { return query.matches(1).empty() ? "" : "it is still on the screen"; });
}

void list(Request& request, bool withTipsAndIcons) {
    std::vector<std::pair<Rect, std::string>> seen;
    const auto note = [&](DisplayObject& node, const Rect& bounds, const std::string& label) {
        // The visible part only decides whether the entry is listed. The bounds noted are the
        // whole ones, so a text that is partly scrolled away may reach beyond what shows.
        if (!visiblePart(node, bounds).isEmpty())
            seen.emplace_back(bounds, label);
    };
    for (const auto& node : showingNodes()) {
        if (const std::string text = node->shownText(); !text.empty())
            note(*node, textBoundsOf(node), test::quote(text));
        if (withTipsAndIcons && !node->toolTip().empty())
            note(*node, node->getBounds(nullptr), "tip:" + test::quote(node->toolTip()));
        if (withTipsAndIcons && !iconNameOf(node).empty())
            note(*node, node->getBounds(nullptr), "icon:" + iconNameOf(node));
    }
    // A node can give a text, a tip and an icon entry. The stable sort keeps them in that order
    // where their bounds rank the same.
    std::ranges::stable_sort(seen, comesFirstInReading, &std::pair<Rect, std::string>::first);
    for (const auto& [bounds, label] : seen)
        request.answer(describe(bounds) + " " + label);
}

void listTree(Request& request, const Ref<DisplayObject>& node, const std::string& indent) {
    const std::string text = characters(node->shownText(), 0, LONGEST_TREE_TEXT);
    request.answer(concat(indent, node->className(), " ", describe(node->getBounds(nullptr)),
                          node->name().empty() ? "" : " name:" + node->name(),
                          text.empty() ? "" : " " + test::quote(text), node->visible() ? "" : " (hidden)"));
    // A hidden sprite is listed itself, but not what it holds. Each level indents by two more
    // blanks.
    if (const auto sprite = node.as<Sprite>(); sprite && sprite->visible())
        for (const auto& child : sprite->children())
            listTree(request, child, indent + "  ");
}

Match awaitTarget(Request& request) {
    return Query(request, Purpose::LOOK).await();
}

/// A bare point has no node of its own: it stands for the text that shows there, the one in front, or for none.
std::string textAt(Point point) {
    // The first hit wins, so the answer depends on `showingNodes` giving the nodes in front first.
    // Nodes without text are passed over and do not hide the text behind them.
    for (const auto& node : showingNodes())
        if (std::string text = node->shownText();
            !text.empty() && visiblePart(*node, textBoundsOf(node)).contains(point))
            return text;
    return {};
}

void tellText(Request& request) {
    const Match found = awaitTarget(request);
    // A node that was found answers for itself, even with an empty text; only a bare point falls
    // back on `textAt`. Quoting turns line feeds into escapes, which keeps the text on one answer
    // line.
    request.answer(test::quote(found.node ? found.node->shownText() : textAt(found.point)));
}

// As the screen shows it, with the pictures of a hardware surface beneath the stage.
Color colorAt(Point point) {
    // Rounding down picks the pixel that holds the point: 10.7, 20.2 reads the one at 10, 20. The
    // snapshot is a single unit wide and high, so its pixel is at 0, 0.
    return Stage::instance().snapshot({std::floor(point.x), std::floor(point.y), 1, 1})->getPixel(0, 0);
}

bool isClose(Color a, Color b, double tolerance) {
    // The bytes become signed before they are subtracted, so that the gap is right whichever is
    // larger.
    const auto gap = [&](int shift) { return std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)); };
    // The widest gap of red, green and blue decides, not their sum. 336699 and 33709C differ by 0,
    // 10 and 3, which is too much for a tolerance of 8. Bits above these three bytes are not
    // compared.
    return std::max({gap(16), gap(8), gap(0)}) <= tolerance;
}

void color(Request& request) {
    const auto wanted = request.option("is");
    const double tolerance = toNumber(request.option("tolerance").value_or("8"));
    const Query query(request, Purpose::LOOK);
    Color found = 0;
    waitOut([&] {
        // The target is sought again each round, so a thing that moves is sampled where it now
        // stands. Without `is` the first colour found ends the wait.
        found = colorAt(query.await().point);
        return !wanted || isClose(found, toUint(parseInt(*wanted, 16)), tolerance) ? "" : "it is " + hexText(found, 6);
    });
    request.answer(hexText(found, 6));
}

/// Each class of which something is neither hidden nor outside the stage, once, in the order of names; or those of the
/// classes named.
void classes(Request& request) {
    std::set<std::string> asked;
    // Takes all remaining words, so this command leaves none over. With no names the set stays
    // empty, which lets every class pass below.
    while (!request.atEnd())
        asked.insert(request.text());
    const Rect stage = Stage::instance().stageRect();
    std::set<std::string> shown;
    for (const auto& node : showingNodes())
        if (std::string name = node->className();
            (asked.empty() || asked.contains(name)) && !node->getBounds(nullptr).intersected(stage).isEmpty())
            shown.insert(std::move(name));
    for (const std::string& name : shown)
        request.answer(name);
}

/// What has the focus: its class, name, tool tip and where it stands, or nothing.
void tellFocus(Request& request) {
    const Ref<DisplayObject> focus = Stage::instance().focus();
    // No focus is not a failure: the answer then has no lines. Otherwise it has four, and an empty
    // name or tool tip still takes its line, so a reader can go by position.
    if (!focus)
        return;
    request.answer(focus->className());
    request.answer(focus->name());
    request.answer(focus->toolTip());
    request.answer(describe(focus->getBounds(nullptr)));
}

/// The screen, or with `around:focus` only what has the focus and a margin around it, in the screen's own pixels.
void screenshot(Request& request) {
    // Taken first, so that the next word is the path whichever side of it the option stands on.
    const bool aroundFocus = request.option("around") == "focus";
    const std::string path = request.text();
    const Ref<BitmapData> screen = Stage::instance().screenshot();
    QImage picture = screen->image();
    if (aroundFocus) {
        const Ref<DisplayObject> focus = Stage::instance().focus();
        if (!focus)
            throw std::runtime_error("nothing has the focus");
        const Rect bounds = focus->getBounds(nullptr);
        const double density = screen->density();
        // Bounds are in stage units and the picture in pixels, hence the density. With x 100,
        // width 50 and density 2, the area starts at 176 and is 148 wide. Rounding the start down
        // and the size up leaves room for fractions.
        const QRect area(int(std::floor((bounds.x - FOCUS_MARGIN) * density)),
                         int(std::floor((bounds.y - FOCUS_MARGIN) * density)),
                         int(std::ceil((bounds.width + 2 * FOCUS_MARGIN) * density)),
                         int(std::ceil((bounds.height + 2 * FOCUS_MARGIN) * density)));
        // `QImage::copy` fills what lies outside the picture with blank pixels, so near an edge
        // the margin is cut short instead.
        picture = picture.copy(area.intersected(picture.rect()));
    }
    // The format is named, so the path's ending does not matter. PNG loses nothing; the quality
    // only changes how hard it is compressed.
    if (!picture.save(QString::fromStdString(path), "PNG", 80))
        throw std::runtime_error("cannot write " + path);
}

// Constructing this object is what adds the commands, and no code refers to it by name. `count`,
// the lists and `focus` answer at once, while those that go through `awaitTarget` wait for their
// target.
const Commands LOOKING{
    {"see", "TARGET [count:N] [filtered:yes]", "waits until it is on the screen, or drawn through a filter", see},
    {"gone", "TARGET", "waits until it is not", awaitAbsence},
    {"count", "TARGET", "tells how many there are now",
     [](Request& request) { request.answer(concat(Query(request, Purpose::LOOK).matches().size())); }},
    {"texts", "", "lists the texts on the screen: x, y, width, height, text",
     [](Request& request) { list(request, false); }},
    {"look", "", "the same, with tool tips and icons", [](Request& request) { list(request, true); }},
    {"classes", "[NAME...]", "lists each class, or each one named, of which something shows on the stage", classes},
    {"tree", "[TARGET]", "lists the display tree",
     [](Request& request) { listTree(request, request.atEnd() ? &Stage::instance() : awaitTarget(request).node, ""); }},
    {"text", "TARGET", "tells its whole text; for a point, that of the text shown there", tellText},
    {"bounds", "TARGET", "tells its x, y, width and height",
     [](Request& request) { request.answer(describe(awaitTarget(request).bounds)); }},
    {"color", "TARGET [is:RRGGBB] [tolerance:N]", "tells the colour in its middle, or waits for one", color},
    {"screenshot", "FILE [around:focus]", "saves the screen, or what has the focus and its surroundings, as a PNG file",
     screenshot},
    {"focus", "", "tells the class, name, tool tip and x, y, width and height of what has the focus", tellFocus},
};

} // namespace
} // namespace qb::driver
