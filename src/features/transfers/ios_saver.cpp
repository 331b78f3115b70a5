#include "features/transfers/ios_saver.h"

#include "features/transfers/file_loader.h"
#include "features/transfers/files_load_manager.h"
#include "platform/system/folders.h"

namespace qb {

LocalFile IOSSaver::target(const std::string& fileName) {
    return Folders::documents().child(FOLDER).child(fileName);
}

// Written at once, since the callers hand the file to another application right away.
LocalFile IOSSaver::saveDataToOpen(const Bytes& data, const std::string& fileName) {
    const LocalFile file = target(fileName);
    file.remove();
    if (file.write(data))
        return file;
    FilesLoadManager::showFailure(make<FileLoaderItemVO>(Bytes(), file.name()));
    return {};
}

void IOSSaver::saveFileToOpen(const std::string& url, const std::string& fileName, DeviceSave::Done onComplete,
                              DeviceSave::Progress onProgress) {
    const LocalFile file = target(fileName);
    file.remove();
    const Ref<DeviceSave> save = DeviceSave::begin(std::move(onComplete), std::move(onProgress), {});
    DeviceSave* saving = save.get();
    const std::string name = file.name();
    const auto loader = make<FileLoader>(
        url, file,
        FileLoader::Options{
            .onComplete = {saving, [saving](const Ref<FileLoader>& done) { saving->complete(done->file()); }},
            .onProgress = {saving, [saving](const Ref<FileLoader>& running) { saving->progress(running->progress()); }},
            .onError = {saving, [saving, name] { saving->fail(name); }}});
    save->setStop([loader] { loader->kill(); });
}

} // namespace qb
