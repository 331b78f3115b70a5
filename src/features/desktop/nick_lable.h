#pragma once

#include "ui/core/conference_tool.h"
#include "ui/core/container.h"

namespace qb {

class TextField;

/// Names, in the owner's colour, whose desktop the DESKTOP tab shows: "Ada desktop".
class NickLable : public Container, public IConferenceTool {
public:
    static constexpr const char* SUFFIX = " desktop";

    NickLable();

    void setNick(const std::string& name, Color color);
    const Ref<TextField>& field() const { return _field; }

private:
    Ref<TextField> _field;
};

} // namespace qb
