#pragma once

#include "model/fwd.h"
#include "ui/controls/lists/complex_list_check_renderer.h"

#include <vector>

namespace qb {

/// The row of the user pickers.
class ExistingUserCheckRenderer : public ComplexListCheckRenderer {
public:
    using ComplexListCheckRenderer::ComplexListCheckRenderer;

    /// A row for each user, with his name, that carries his email address. A user listed again, and an empty entry,
    /// get none.
    static std::vector<Ref<ExistingUserCheckRenderer>> byEmail(const Users& users);
};

} // namespace qb
