/*
 * Checks a file's size before it is accepted for upload, and hands out the quotas of a project's
 * account.
 */
#include "features/transfers/upload/admission.h"

#include "features/transfers/quotas_controller.h"
#include "model/places/company.h"
#include "model/places/project.h"
#include "platform/system/local_file.h"
#include "ui/windows/alert.h"

namespace qb {

namespace {

// 3,221,225,472 bytes, and a file of just that size is refused. The shift needs 64 bits, as the
// result does not fit an int.
constexpr std::int64_t SIZE_LIMIT = std::int64_t{3} << 30;

bool refuse() {
    Alert::show("Quillbrook can not upload single files larger than 3GB");
    return false;
}

} // namespace

bool admitSize(std::int64_t bytes) {
    return (bytes >= 0 && bytes < SIZE_LIMIT) || refuse();
}

bool admitFile(const LocalFile& file) {
    return file.isReadable() ? admitSize(file.size()) : refuse();
}

Ref<QuotasController> refreshedQuotasOf(const Ref<Project>& project) {
    if (!project || !project->company)
        return {};
    const Ref<QuotasController> quotas = QuotasController::getInstanceByAccount(project->company->accountId);
    // The caller may still see the old figures at first.
    quotas->refresh();
    return quotas;
}

} // namespace qb
