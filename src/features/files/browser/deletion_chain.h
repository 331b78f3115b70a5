#pragma once

#include "base/callback.h"
#include "base/object.h"
#include "model/fwd.h"

#include <vector>

namespace qb {

struct AMFResult;

/// Deletes marked items one call after another, the last first, and takes each out of the client once the service
/// has confirmed it. A refusal is shown, the item stays, and the chain goes on.
class DeletionChain : public Object {
public:
    /// Whether several files go in one call, as the list browser sends them.
    enum class Files { TOGETHER, EACH };

    DeletionChain(std::vector<Ref<Place>> items, Files files, Callback<> onDone);

    /// Keeps itself alive until the last answer.
    void start() { next(); }

private:
    void next();
    void deleteFiles(const Tasks& files);
    void deleteOne(const Ref<Place>& item);
    void onFilesAnswer(const Tasks& files, const AMFResult& answer);
    void onAnswer(const Ref<Place>& item, const AMFResult& answer);

    std::vector<Ref<Place>> _items;
    Files _files;
    Callback<> _onDone;
    Ref<DeletionChain> _self;
};

} // namespace qb
