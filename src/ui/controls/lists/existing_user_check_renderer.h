#pragma once

#include "ui/controls/lists/complex_list_check_renderer.h"

namespace qb {

/// The row of the user pickers.
class ExistingUserCheckRenderer : public ComplexListCheckRenderer {
public:
    using ComplexListCheckRenderer::ComplexListCheckRenderer;
};

} // namespace qb
