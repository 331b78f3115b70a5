#include "ui/core/text_fit.h"

namespace qb {

std::size_t mostThatFit(std::size_t count, const std::function<bool(std::size_t kept)>& fits) {
    std::size_t low = 0;
    std::size_t high = count;
    while (low < high) {
        const std::size_t kept = (low + high + 1) / 2;
        if (fits(kept))
            low = kept;
        else
            high = kept - 1;
    }
    return low;
}

} // namespace qb
