#pragma once

#include "ui/windows/baloon.h"

namespace qb {

class FileLoaderItemVO;
class NewVersionDownloadedAlertWindow;

/// Offers the installer of a newer version. Making one shows it: it slides up at the bottom left corner.
class ServerNewVersionBaloon : public Baloon {
public:
    /// Whether `version` is later than `installed`. Only digits and points make a version, since it becomes part of an
    /// address and of a file name.
    static bool isNewer(const std::string& version, const std::string& installed);

    explicit ServerNewVersionBaloon(const std::string& version);

protected:
    void build() override;
    void addedToStageHandler() override;
    void clickHandler() override;

private:
    void onFileChosen();
    void onProgress(const Ref<FileLoaderItemVO>& download);
    void onComplete();
    void onError(const Ref<FileLoaderItemVO>& download);

    std::string _version;
    Ref<NewVersionDownloadedAlertWindow> _progress;
};

} // namespace qb
