#pragma once

#include "ui/core/conference_tool.h"
#include "ui/core/container.h"

#include <limits>

namespace qb {

class TextField;

/// Names, in the owner's colour, whose desktop the DESKTOP tab shows: "Ada desktop". A name too long for the room that
/// the tool bar leaves keeps its beginning, and its end gives way to "...".
class NickLable : public Container, public IConferenceTool {
public:
    static constexpr const char* SUFFIX = " desktop";

    NickLable();

    void setNick(const std::string& name, Color color);
    /// The widest the label may be.
    void setRoom(double room);
    /// How wide the label is with its name cut down to the dots.
    double narrowestWidth() const;
    const Ref<TextField>& field() const { return _field; }

private:
    void fit();
    void write(const std::string& name);

    Ref<TextField> _field;
    std::string _name;
    Color _color = 0;
    double _room = std::numeric_limits<double>::infinity();
};

} // namespace qb
