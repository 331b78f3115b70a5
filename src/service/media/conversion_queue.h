// Converts waiting contents in the background. The queue is the store itself, so it survives a restart.
#pragma once

#include "service/media/contents.h"

#include <condition_variable>
#include <thread>

namespace qb::service {

class Backend;
class Call;

/// Makes a media wait for conversion, again if it has failed, and tells everybody who may see it.
void queueConversion(Call& call, Id media);
/// The "task" change push, with the item's present name, preview and conversion state.
void pushTaskChange(Call& call, const std::vector<Id>& users, Id task, bool newFile = false);

class ConversionQueue {
public:
    /// Puts back what an earlier run left unfinished.
    explicit ConversionQueue(Backend& backend);

    void start();

private:
    /// Videos have a worker of their own, so that a long one holds up no picture.
    enum class Lane { Video, Other };

    void work(Lane lane, const std::stop_token& stop);
    bool convertNext(Lane lane, const std::stop_token& stop);

    Backend& _backend;
    std::mutex _lock;
    std::condition_variable_any _woken;
    unsigned _wakings = 0;
    std::vector<std::jthread> _workers;
};

} // namespace qb::service
