#pragma once

#include "ui/windows/baloon.h"

namespace qb {

class FileLoaderItemVO;
class NewVersionDownloadedAlertWindow;

/// Offers the installer of a newer version. Making one shows it: it slides up at the bottom left corner.
class ServerNewVersionBaloon : public Baloon {
public:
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
