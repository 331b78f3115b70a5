#include "platform/input/focus_chain.h"

#include "platform/display/sprite.h"

#include <algorithm>
#include <map>

namespace qb {

namespace {

/// The entries that showing groups declare from outside themselves, each with that group, the topmost where several
/// declare one.
using Claims = std::map<const DisplayObject*, Sprite*>;

/// What the chain of one group is collected with: the focus that keeps its place in it, and what other groups claim.
struct Collecting {
    const Sprite* group = nullptr;
    Ref<DisplayObject> held;
    const Claims* claims = nullptr;
};

/// An entry that another group declares belongs to that group's chain alone, as long as the focus is not in it: a
/// window that holds a list which a dialog beside it declares does not lead into the list, and so never out of
/// itself to the dialog's buttons.
bool claimedElsewhere(const DisplayObject& entry, const Collecting& by) {
    const auto found = by.claims ? by.claims->find(&entry) : Claims::const_iterator();
    return by.claims && found != by.claims->end() && found->second != by.group && !entry.contains(by.held);
}

/// One place in reading order: a stop, or a column that is read whole (`Sprite::tabColumn`) with its stops in their
/// own reading order, standing where the column does.
struct Place {
    Ref<DisplayObject> at;
    std::vector<Ref<DisplayObject>> stops;
};
using Places = std::vector<Place>;

void collectStops(Sprite& sprite, const Collecting& by, Places& places);
std::vector<Ref<DisplayObject>> inReadingOrder(Places places);

/// The stops inside `inner`, each in its place, or the whole of them in one place where it is a column; `first` is
/// `inner` itself where it is a stop.
void addInside(const Ref<DisplayObject>& first, Sprite& inner, const Ref<DisplayObject>& entry, const Collecting& by,
               Places& places) {
    if (!inner.tabColumn()) {
        if (first)
            places.push_back({first, {first}});
        return collectStops(inner, by, places);
    }
    Places within;
    collectStops(inner, by, within);
    std::vector<Ref<DisplayObject>> stops = inReadingOrder(std::move(within));
    if (first)
        stops.insert(stops.begin(), first);
    if (!stops.empty())
        places.push_back({entry, std::move(stops)});
}

/// What one entry of the chain stands for, in its place: itself where it is a stop, followed by the stops inside it
/// where it lets them be stops too (`Sprite::tabChildren`); where it is none, the stops inside it while it shows and
/// the pointer can reach into it. A group within (`closed`) keeps its stops to itself. The focus (`held`) keeps its
/// place while it is no stop itself, disabled or hidden under it, or inside a group that hid around it, so that the
/// chain leads on from where it stood.
void addEntry(const Ref<DisplayObject>& entry, bool showing, bool closed, const Collecting& by, Places& places) {
    if (claimedElsewhere(*entry, by))
        return;
    const Ref<DisplayObject>& held = by.held;
    const auto inner = entry.as<Sprite>();
    const bool stop = showing && entry->isKeyboardStop();
    if (inner && showing && !closed && entry != held && inner->mouseChildren() && (!stop || inner->tabChildren()))
        addInside(stop ? entry : nullptr, *inner, entry, by, places);
    else if (stop)
        places.push_back({entry, {entry}});
    else if (held && entry->contains(held) && (entry == held || !closed || !showing))
        places.push_back({held, {held}});
}

/// Depth first in painting order, passing over what is hidden and what the pointer cannot reach inside.
void collectStops(Sprite& sprite, const Collecting& by, Places& places) {
    for (const Ref<DisplayObject>& child : std::vector(sprite.children())) {
        const auto inner = child.as<Sprite>();
        addEntry(child, child->visible(), inner && inner->tabGroup(), by, places);
    }
}

/// The part of `bounds` that a clip keeps, or the edge of the clip where it keeps none.
Rect keptBy(const Rect& clip, const Rect& bounds) {
    const double left = std::clamp(bounds.x, clip.x, clip.x + clip.width);
    const double top = std::clamp(bounds.y, clip.y, clip.y + clip.height);
    const double right = std::clamp(bounds.x + bounds.width, clip.x, clip.x + clip.width);
    const double bottom = std::clamp(bounds.y + bounds.height, clip.y, clip.y + clip.height);
    return {left, top, right - left, bottom - top};
}

/// Where a stop shows on the stage: what the masks and clips around it keep of its `bounds` there. A row that a list
/// has scrolled out of its view stands at the view's edge, so that the rows of the list keep their own order in the
/// chain, however far it is scrolled, and do not fall among what lies above or below the list.
Rect shownBounds(const DisplayObject& stop, Rect bounds) {
    for (const DisplayObject* node = &stop; node; node = node->parent()) {
        if (const std::optional<Rect> clip = node->clipRect())
            bounds = keptBy(node->globalMatrix().mapBounds(*clip), bounds);
        if (const Ref<DisplayObject> mask = node->mask()) {
            const Rect shape = mask->getBounds(nullptr);
            const bool sibling = !mask->parent() && node->parent();
            bounds = keptBy(sibling ? node->parent()->globalMatrix().mapBounds(shape) : shape, bounds);
        }
    }
    return bounds;
}

/// Row by row from the top, each row from the left. A place belongs to the row of the first one above it whose
/// middle it starts above, so that fields of one row that differ by a pixel or two stay in one row, and columns that
/// stand side by side are read one after the other, left to right, each whole. Stops that a clip puts at the same
/// edge keep the order of where they stand behind it, which need not be the order they were added in, as in a list
/// that has sorted its rows.
std::vector<Ref<DisplayObject>> inReadingOrder(Places places) {
    struct Placed {
        Rect bounds;
        Rect whole;
        Place place;
    };
    std::vector<Placed> placed;
    for (auto& each : places) {
        const Rect whole = each.at->getBounds(nullptr);
        placed.push_back({shownBounds(*each.at, whole), whole, std::move(each)});
    }
    std::ranges::stable_sort(placed, {}, [](const Placed& each) { return std::pair(each.bounds.y, each.whole.y); });
    auto rowStart = placed.begin();
    while (rowStart != placed.end()) {
        const double middle = rowStart->bounds.y + rowStart->bounds.height / 2;
        const auto rowEnd =
            std::find_if(rowStart, placed.end(), [middle](const Placed& each) { return each.bounds.y >= middle; });
        std::stable_sort(rowStart, rowEnd, [](const Placed& a, const Placed& b) {
            return std::pair(a.bounds.x, a.whole.x) < std::pair(b.bounds.x, b.whole.x);
        });
        rowStart = rowEnd == rowStart ? rowStart + 1 : rowEnd;
    }
    std::vector<Ref<DisplayObject>> stops;
    for (const auto& each : placed)
        std::ranges::copy(each.place.stops, std::back_inserter(stops));
    return stops;
}

std::vector<Ref<DisplayObject>> readingOrder(Sprite& sprite, const Collecting& by) {
    Places places;
    collectStops(sprite, by, places);
    return inReadingOrder(std::move(places));
}

/// What a walk of the stage in painting order tells of its `focus`: whether a showing barrier is painted above it,
/// after it and not around it, and what showing groups claim. One walk, since Tab asks both at every press however
/// large the stage.
struct Surroundings {
    const DisplayObject* focus = nullptr;
    bool passed = false;
    bool barred = false;
    Claims declared;
};

void survey(Sprite& sprite, Surroundings& found) {
    for (const Ref<DisplayObject>& child : sprite.children()) {
        if (found.barred)
            return;
        if (auto* const inner = dynamic_cast<Sprite*>(child.get()); inner && inner->visible()) {
            found.barred = found.passed && inner->tabBarrier();
            for (const Weak<DisplayObject>& entry : inner->tabOrder())
                if (const Ref<DisplayObject> object = entry.lock(); object && !inner->contains(object))
                    found.declared[object.get()] = inner;
            survey(*inner, found);
        }
        found.passed = found.passed || child.get() == found.focus;
    }
}

/// The stops of a group, with the focus in its place when it is no stop (see `addEntry`). Each entry of a declared
/// order stands for its stops in reading order, groups within it included.
std::vector<Ref<DisplayObject>> chainHolding(Sprite& group, const Ref<DisplayObject>& held, const Claims& claims) {
    const Collecting by{.group = &group, .held = held, .claims = &claims};
    if (group.tabOrder().empty())
        return readingOrder(group, by);
    std::vector<Ref<DisplayObject>> stops;
    for (const Weak<DisplayObject>& entry : group.tabOrder()) {
        const Ref<DisplayObject> object = entry.lock();
        if (!object)
            continue;
        Places part;
        addEntry(object, object->isShowing(), false, by, part);
        std::ranges::copy(inReadingOrder(std::move(part)), std::back_inserter(stops));
    }
    return stops;
}

void findTopmostGroup(Sprite& sprite, Sprite*& found) {
    for (const Ref<DisplayObject>& child : sprite.children()) {
        const auto inner = child.as<Sprite>();
        if (!inner || !inner->visible())
            continue;
        if (inner->tabGroup())
            found = inner.get();
        findTopmostGroup(*inner, found);
    }
}

Sprite& groupOf(Sprite& root, const Surroundings& around) {
    const DisplayObject* const focus = around.focus;
    if (focus && root.contains(focus) && !around.barred) {
        for (const DisplayObject* node = focus; node && node != &root; node = node->parent()) {
            if (const auto found = around.declared.find(node); found != around.declared.end())
                return *found->second;
            // A group that hid around the focus leaves it to the group around that.
            if (const Sprite* parent = node->parent();
                parent && parent != &root && parent->tabGroup() && parent->isShowing())
                return *node->parent();
        }
        return root;
    }
    Sprite* found = &root;
    findTopmostGroup(root, found);
    return *found;
}

} // namespace

Sprite& tabGroupOf(Sprite& root, const DisplayObject* focus) {
    Surroundings around{.focus = focus};
    survey(root, around);
    return groupOf(root, around);
}

std::vector<Ref<DisplayObject>> focusChain(Sprite& group) {
    Sprite* root = &group;
    while (root->parent())
        root = root->parent();
    Surroundings around;
    survey(*root, around);
    return chainHolding(group, nullptr, around.declared);
}

Ref<DisplayObject> nextStop(Sprite& root, const Ref<DisplayObject>& focus, bool back) {
    const bool held = focus && root.contains(focus) && !focus->isKeyboardStop();
    Surroundings around{.focus = focus.get()};
    survey(root, around);
    const std::vector<Ref<DisplayObject>> chain =
        chainHolding(groupOf(root, around), held ? focus : nullptr, around.declared);
    // The innermost stop around the focus holds it: the stops inside a row that is one itself follow the row.
    auto at = chain.end();
    for (auto stop = chain.begin(); stop != chain.end(); ++stop)
        if ((*stop)->contains(focus) && (at == chain.end() || (*at)->contains(*stop)))
            at = stop;
    if (at == chain.end())
        return chain.empty() ? nullptr : back ? chain.back() : chain.front();
    const auto index = at - chain.begin();
    const auto count = static_cast<std::ptrdiff_t>(chain.size());
    const Ref<DisplayObject>& next = chain[static_cast<std::size_t>((index + (back ? count - 1 : 1)) % count)];
    return next == focus && held ? nullptr : next;
}

} // namespace qb
