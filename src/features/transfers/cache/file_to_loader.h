#pragma once

#include "base/callback.h"
#include "base/value.h"
#include "platform/system/local_file.h"

namespace qb {

class Loader;
class Sound;

/// Reads a stored file back: by the end of its name as a text ("xml"), as a sound ("mp3"), or else as a picture.
class FileToLoader : public Object {
public:
    struct Options {
        Callback<Ref<FileToLoader>> onComplete;
        Callback<> onError;
        /// Lets the content go after `onComplete`.
        bool killOnEnd = false;
    };

    /// Empty when the file cannot be read. The callbacks come in a later turn.
    static Ref<FileToLoader> load(const LocalFile& file, Options options);
    /// Stops the reads that are running. A finished one belongs to whoever holds it.
    static void killAll();

    explicit FileToLoader(Options options) : _options(std::move(options)) {}

    /// There at once, and shows the picture when it is decoded.
    const Ref<Loader>& loader() const { return _loader; }
    const std::string& text() const { return _text; }
    const Ref<Sound>& sound() const { return _sound; }
    void kill();

private:
    void readText(const Bytes& content);
    void readSound(const std::string& name, Bytes content);
    void readPicture(Bytes content);
    void complete();
    void fail();

    Options _options;
    Ref<Loader> _loader;
    std::string _text;
    Ref<Sound> _sound;
};

} // namespace qb
