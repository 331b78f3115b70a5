#include "features/workplace/server_new_version_baloon.h"

#include "base/text.h"
#include "features/transfers/files_load_manager.h"
#include "features/workplace/update/new_version_downloaded_alert_window.h"
#include "platform/display/stage.h"
#include "platform/system/deployment.h"
#include "platform/system/platform.h"
#include "ui/core/app_colors.h"
#include "ui/windows/alert.h"

namespace qb {
namespace {

constexpr double DELAY = 25'000;
constexpr Size SIZE{250, 110};
constexpr Color LINK_COLOR = AppColors::LIGHT_BLUE;

} // namespace

ServerNewVersionBaloon::ServerNewVersionBaloon(const std::string& version)
    : Baloon(rich("Version {} Now Available \n{}", version, colored("Download now", LINK_COLOR)), DELAY),
      _version(version) {}

void ServerNewVersionBaloon::build() {
    Baloon::build();
    setSize(SIZE.width, SIZE.height);
    setButtonMode(true);
    showBelowStage();
}

void ServerNewVersionBaloon::addedToStageHandler() {
    Baloon::addedToStageHandler();
    slideUp();
}

void ServerNewVersionBaloon::clickHandler() {
    const std::string name = concat("Quillbrook_", _version, Platform::isWindows() ? ".exe" : ".pkg");
    const std::string address = concat("https://", Deployment::current().webHost, "/", name);
    const auto download =
        make<FileLoaderItemVO>(address, name,
                               FileLoaderItemVO::Options{.onComplete = {this, &ServerNewVersionBaloon::onComplete},
                                                         .onProgress = {this, &ServerNewVersionBaloon::onProgress},
                                                         .onError = {this, &ServerNewVersionBaloon::onError}});
    FilesLoadManager::browseSaveAsFile(download, {this, &ServerNewVersionBaloon::onFileChosen},
                                       {this, &ServerNewVersionBaloon::hide});
}

void ServerNewVersionBaloon::onFileChosen() {
    FilesLoadManager::kill();
    _progress = make<NewVersionDownloadedAlertWindow>();
    _progress->show();
    hide();
}

void ServerNewVersionBaloon::onProgress(const Ref<FileLoaderItemVO>& download) {
    _progress->setProgress(download->progress);
}

void ServerNewVersionBaloon::onComplete() {
    _progress->kill();
    Alert::show("New version is ready to install.\nPlease close application and run downloaded file.");
}

void ServerNewVersionBaloon::onError(const Ref<FileLoaderItemVO>& download) {
    _progress->kill();
    const auto notice = Stage::instance().add<Baloon>(rich("Failed to download file: {}", download->name));
    notice->setY(Stage::instance().stageHeight() - notice->height());
}

} // namespace qb
