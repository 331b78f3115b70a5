#pragma once

#include "base/callback.h"
#include "base/object.h"
#include "model/fwd.h"

#include <string>

namespace qb {

class DisplayObject;
class Event;
class NameEditor;
struct AMFResult;

/// Renames a workspace, project or file in place: the name editor over a thumbnail, then the service.
///
/// The item takes the accepted name even when its thumbnail has gone meanwhile; `onAccepted` and `onRefused` are
/// the thumbnail's, and stop with it.
class ThumbRenamer : public Object {
public:
    /// Whether the user may rename the item at all.
    static bool mayRename(const Place& item);

    void open(const Ref<Place>& item, DisplayObject& over, Callback<const std::string&> onShown, Callback<> onAccepted,
              Callback<> onRefused);
    bool isOpen() const { return bool(_editor); }
    void close();

private:
    void apply(const std::string& name);
    void onStagePressed(Event& press);
    void onAnswer(const Ref<Place>& item, const AMFResult& answer);

    Ref<NameEditor> _editor;
    Ref<Place> _item;
    Callback<const std::string&> _onShown;
    Callback<> _onAccepted;
    Callback<> _onRefused;
};

} // namespace qb
