#pragma once

#include "base/ref.h"

namespace qb {

class DataMenu;
class MultiTaskAddForm;

/// Answers the add buttons of the navigator's levels. A form is made when it is first needed, and is bound to the
/// selected place each time it opens.
class AddForms : public Object {
public:
    explicit AddForms(const Ref<DataMenu>& navigator);

private:
    void addFiles();

    Weak<DataMenu> _navigator;
    Ref<MultiTaskAddForm> _filesForm;
};

} // namespace qb
