/*
 * Empties the managers and caches behind uploads, downloads and copies, one after another.
 */
#include "features/transfers/transfers.h"

#include "features/transfers/cache/file_to_loader.h"
#include "features/transfers/copy_manager.h"
#include "features/transfers/files_load_manager.h"
#include "features/transfers/images_cacher.h"
#include "features/transfers/quotas_controller.h"
#include "features/transfers/save_target_to_pdf.h"
#include "features/transfers/task_create_manager.h"
#include "features/transfers/task_uploads_controller.h"
#include "features/transfers/upload_manager.h"

namespace qb {

void endTransfers() {
    // Comes before the upload queue is emptied, because a stub that gets its file adds an upload
    // there.
    TaskCreateManager::reset();
    UploadManager::removeAll();
    // Drops the records without clearing the flags on the files.
    TaskUploadsController::removeAll();
    QuotasController::reset();
    CopyManager::reset();
    SaveTargetToPDF::killAll();
    FilesLoadManager::kill();
    FileToLoader::killAll();
    ImagesCacher::removeAll();
}

} // namespace qb
