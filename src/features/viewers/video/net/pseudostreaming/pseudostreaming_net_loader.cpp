/*
 * Supplies the stream type that can restart its download when a seek leaves the loaded range.
 */
#include "features/viewers/video/net/pseudostreaming/pseudostreaming_net_loader.h"

#include "features/viewers/video/net/pseudostreaming_net_stream.h"

namespace qb {

Ref<SimpleNetStream> PseudostreamingNetLoader::makeStream() const {
    return make<PseudostreamingNetStream>();
}

} // namespace qb
