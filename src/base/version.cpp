#include "base/version.h"

namespace qb {

std::string versionNumber() {
    return QB_VERSION;
}

} // namespace qb
