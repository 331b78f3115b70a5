#pragma once

#include "features/viewers/video/net/simple_net_loader.h"

namespace qb {

/// Opens the streams of a player as downloads that the server can also answer from a later key frame on.
class PseudostreamingNetLoader : public SimpleNetLoader {
protected:
    Ref<SimpleNetStream> makeStream() const override;
};

} // namespace qb
