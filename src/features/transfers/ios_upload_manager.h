#pragma once

#include "base/ref.h"
#include "model/fwd.h"

#include <string>

namespace qb {

class FileBrowser;
class LocalFile;
class QuotasController;

/// The add button's way on iOS: one pick from the camera roll goes straight into a project. It lives until the pick
/// has ended.
class IOSUploadManager : public Object {
public:
    void setProject(const Ref<Project>& project);
    void pickFile();

private:
    void onPicked();
    void endPick();
    void onFileReady(const LocalFile& file, const std::string& name);

    Ref<Project> _project;
    Ref<QuotasController> _quotas;
    Ref<FileBrowser> _browser;
    Ref<IOSUploadManager> _whilePicking;
};

} // namespace qb
