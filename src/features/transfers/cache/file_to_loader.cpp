/*
 * Reads a file's bytes at once, then decodes them by kind and ends in complete or fail, unless
 * killed before. Until then the shared list keeps the read alive even if the caller drops it, so
 * leaving the list is the last step of each ending.
 */
#include "features/transfers/cache/file_to_loader.h"

#include "base/clock.h"
#include "base/lists.h"
#include "base/text.h"
#include "platform/media/loader.h"
#include "platform/media/sound.h"
#include "platform/system/worker.h"

namespace qb {

namespace {
std::vector<Ref<FileToLoader>> reads;
} // namespace

Ref<FileToLoader> FileToLoader::load(const LocalFile& file, Options options) {
    std::optional<Bytes> content = file.readBytes();
    if (!content)
        return {};
    const auto read = make<FileToLoader>(std::move(options));
    reads.push_back(read);
    // Lower case lets "A.MP3" count as a sound; only the last letters are tested, with no dot
    // needed.
    const std::string name = toLowerCase(file.name());
    if (name.ends_with("xml"))
        read->readText(*content);
    else if (name.ends_with("mp3"))
        read->readSound(file.name(), std::move(*content));
    else
        read->readPicture(std::move(*content));
    return read;
}

void FileToLoader::killAll() {
    // Emptying the list first keeps kill, which removes from it, from changing the vector under
    // this loop.
    for (const Ref<FileToLoader>& read : std::exchange(reads, {}))
        read->kill();
}

void FileToLoader::kill() {
    // The callbacks go first, so that nothing set off by closing the loader can reach the caller.
    _options = {};
    if (const Ref<Loader> loader = std::exchange(_loader, {}))
        loader->close();
    _sound = {};
    removeFirst(reads, this);
}

void FileToLoader::readText(const Bytes& content) {
    _text.assign(content.begin(), content.end());
    // Deferred, so that the caller has the returned read before onComplete runs.
    delay(0, {this, &FileToLoader::complete});
}

void FileToLoader::readSound(const std::string& name, Bytes content) {
    // Decoding runs on the worker, and an empty result counts as a failure.
    Worker::run([content = std::move(content)] { return Sound::decodeSamples(content); },
                {this, [this, name](std::vector<float>& samples) {
                     if (samples.empty())
                         return fail();
                     _sound = make<Sound>(name, std::move(samples));
                     complete();
                 }});
}

void FileToLoader::readPicture(Bytes content) {
    _loader = make<Loader>();
    _loader->on(Event::COMPLETE, this, &FileToLoader::complete);
    _loader->on(Loader::IO_ERROR, this, &FileToLoader::fail);
    _loader->loadBytes(std::move(content));
}

void FileToLoader::complete() {
    _options.onComplete(this);
    if (_options.killOnEnd)
        kill();
    else
        removeFirst(reads, this);
}

void FileToLoader::fail() {
    _options.onError();
    kill();
}

} // namespace qb
