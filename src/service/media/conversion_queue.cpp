/*
 * Converts contents on two background threads and tells users of each step. A thread claims a
 * waiting row by marking it as converting in one transaction, converts it outside of any, and
 * stores the outcome in a second. `changeStatus` writes a status and announces it for each media
 * that shares the content. The constructor must finish before `start`, since it resets rows and
 * sets the callback that wakes the threads; `_wakings`, guarded by `_lock`, keeps a request from
 * being missed while they are busy.
 */
#include "service/media/conversion_queue.h"

#include "service/api/backend.h"
#include "service/media/sweeping.h"
#include "service/records/task_status.h"
#include "service/store/marks.h"
#include "service/store/tasks.h"
#include "service/system/log.h"

namespace qb::service {
namespace {

constexpr std::chrono::minutes SWEEP_INTERVAL{1};

MediaStatus statusOf(Database& db, Id media) {
    return static_cast<MediaStatus>(db.id("SELECT status FROM media JOIN contents USING (token) WHERE id = ?", media));
}

// The uploader is told too. The item's push ends "Encoding" on its thumbnail; the media's swaps the open page's view.
void announce(Call& call, const Item& media, MediaStatus status) {
    const std::vector<Id> audience = call.access.audience(media);
    pushTaskChange(call, audience, media.task, true);
    call.pushChange(audience, "file",
                    Value::record({{"action", "change"},
                                   {"taskId", media.task},
                                   {"subtaskId", media.version},
                                   {"mediaId", media.id},
                                   {"creatorId", media.creator},
                                   {"status", static_cast<int>(status)}}));
    if (status == MediaStatus::Converted)
        markUnseen(call.db, media.creator, media.task, Unseen::New);
}

void changeStatus(Call& call, const std::string& token, MediaStatus status) {
    // The status is written before the announcements, because `pushTaskChange` reads it back from
    // the store.
    setMediaStatus(call.db, token, status);
    for (const Id media : call.db.ids("SELECT id FROM media WHERE token = ?", token))
        announce(call, getItem(call.db, media), status);
}

std::optional<Rendition> tryToConvert(const Conversion& conversion) {
    try {
        return convert(conversion);
    } catch (const UnreadableSource&) {
        // The uploader sees it fail; there is nothing here to mend.
        return std::nullopt;
    } catch (const std::exception& error) {
        // A stop makes the running conversion fail too, which is no error to log. Both cases
        // return nothing, so `convertNext` looks at the stop token to tell them apart.
        if (!conversion.stop.stop_requested())
            logFailure("converting an upload", error.what());
        return std::nullopt;
    }
}

} // namespace

void queueConversion(Call& call, Id media) {
    // Annotations are keyed by seek point, so what has been converted must never change.
    const MediaStatus status = statusOf(call.db, media);
    // Happens when the media shares a content that is already done or under way. In the second
    // case the worker looks up the media anew when it finishes, so this one hears of the result
    // too.
    if (status == MediaStatus::Converted || status == MediaStatus::Converting)
        return announce(call, getItem(call.db, media), status);
    changeStatus(call, tokenOf(call.db, media), MediaStatus::Waiting);
    // A worker woken before the commit would not find the row yet, and could sleep for a whole
    // `SWEEP_INTERVAL` before it looked again.
    call.afterCommit(call.backend.onConversionWanted);
}

void pushTaskChange(Call& call, const std::vector<Id>& users, Id task, bool newFile) {
    const Item item = getItem(call.db, task);
    const Id media = childOf(call.db, childOf(call.db, task, Kind::Version), Kind::Media);
    const TaskStatus status{statusOf(call.db, media), isUploadPending(call.db, task)};
    const Value fields = Value::record({{"action", "change"},
                                        {"companyId", item.company},
                                        {"projectId", item.project},
                                        {"taskId", task},
                                        {"name", item.name},
                                        {"file", newFile},
                                        {"media_status", status.mediaStatus()},
                                        {"status", status.status()}});
    // A preview's address is each viewer's own.
    const std::vector<Value> previews = media && !users.empty()
                                            ? Records(call.db, call.site, call.user()).previews(media, users)
                                            : std::vector<Value>{};
    // Each recipient's change is his own, so it is pushed without another copy.
    for (std::size_t i = 0; i < users.size(); ++i) {
        // `previews` runs parallel to `users`, and is empty when there is no media.
        Value change = fields.clone();
        change.set("preview", media ? previews[i] : Value(nullptr));
        call.pushOwn({users[i]}, "dataChangeNotifier", Value::record({{"type", "task"}, {"data", std::move(change)}}));
    }
}

ConversionQueue::ConversionQueue(Backend& backend) : _backend(backend) {
    // No worker runs yet, so a row marked as converting is left from an earlier run. Workers take
    // only waiting rows, so it would otherwise stay there for good.
    backend.transact([](Call& call) {
        call.db.run("UPDATE contents SET status = ? WHERE status = ?", MediaStatus::Waiting, MediaStatus::Converting);
    });
    backend.onConversionWanted = [this] {
        const std::scoped_lock lock(_lock);
        ++_wakings;
        _woken.notify_all();
    };
}

void ConversionQueue::start() {
    // Destroying a `std::jthread` requests its stop and joins it. `_workers` is the last member
    // and so goes first, while the lock and the condition still exist for the threads.
    for (const Lane lane : {Lane::Video, Lane::Other})
        _workers.emplace_back([this, lane](const std::stop_token& stop) { work(lane, stop); });
}

void ConversionQueue::work(Lane lane, const std::stop_token& stop) {
    std::unique_lock lock(_lock);
    while (!stop.stop_requested()) {
        // Read before the search for work: if it is 4 here and an upload makes it 5 during a long
        // conversion, the wait below ends at once. The lock is free meanwhile, so that the
        // callback need not wait for the conversion.
        const unsigned seen = _wakings;
        lock.unlock();
        try {
            while (!stop.stop_requested() && convertNext(lane, stop)) {
            }
            // One lane alone sweeps, so two sweeps of this queue do not overlap, and a long video
            // does not delay them.
            if (lane == Lane::Other)
                sweepUnusedFiles(_backend);
        } catch (const std::exception& error) {
            logFailure("the conversion queue", error.what());
        }
        lock.lock();
        _woken.wait_for(lock, stop, SWEEP_INTERVAL, [&] { return _wakings != seen; });
    }
}

bool ConversionQueue::convertNext(Lane lane, const std::stop_token& stop) {
    std::optional<Row> content;
    _backend.transact([&](Call& call) {
        // Finding and marking the row share one transaction, so it is not claimed twice. Contents
        // without a media are passed over and left to the sweep.
        content = call.db.row("SELECT * FROM contents WHERE status = ? AND (type = 'video') = ? "
                              "AND token IN (SELECT token FROM media) ORDER BY rowid LIMIT 1",
                              MediaStatus::Waiting, lane == Lane::Video);
        if (content)
            changeStatus(call, content->text("token"), MediaStatus::Converting);
    });
    if (!content)
        return false;

    Conversion conversion = conversionOf(_backend.site().folder, *content);
    conversion.stop = stop;
    const std::optional<Rendition> made = tryToConvert(conversion);
    // The row stays marked as converting, and the constructor of the next run puts it back. A
    // conversion that finished despite the stop is still stored.
    if (!made && stop.stop_requested())
        return false;
    _backend.transact([&, token = content->text("token")](Call& call) {
        if (made)
            storeRendition(call.db, token, *made);
        changeStatus(call, token, made ? MediaStatus::Converted : MediaStatus::Failed);
    });
    return true;
}

} // namespace qb::service
