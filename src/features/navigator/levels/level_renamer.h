#pragma once

#include "model/fwd.h"

#include <string>

namespace qb {

class DataMenu;
class Event;
class NameEditor;

/// Lets a workspace's managers give its three levels names of their own, in an editor over the level's title.
class LevelRenamer : public Object {
public:
    explicit LevelRenamer(const Ref<DataMenu>& navigator);

    /// Takes the editor away, if one is open.
    void close();

private:
    void open(std::size_t level);
    void apply(const Ref<Company>& company, std::size_t level, const std::string& name);
    void onStagePressed(Event& press);

    Weak<DataMenu> _navigator;
    Ref<NameEditor> _editor;
};

} // namespace qb
