#pragma once

#include "features/workplace/module_location.h"
#include "ui/core/tab_content.h"

namespace qb {

class TextField;

/// What the FILES tab shows while there is no place at all to browse.
class BlogCap : public TabContent {
public:
    static constexpr const char* NO_FOLDER = "Please create a FOLDER";

    explicit BlogCap(ModuleLocation location);

    void close() override;

protected:
    void build() override;
    void draw() override;

private:
    ModuleLocation _location;
    Ref<TextField> _text;
};

} // namespace qb
