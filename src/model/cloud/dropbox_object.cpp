#include "model/cloud/dropbox_object.h"

namespace qb {

DropboxObject::DropboxObject(const Value& record)
    : path(record["path"].text()), name(path.substr(path.rfind('/') + 1)), is_dir(record["is_dir"].truthy()),
      contents(record["contents"].items()), size(record["size"].text()), bytes(record["bytes"].toNumber()),
      icon(record["icon"].text()), modified(record["modified"].text()), rev(record["rev"].text()),
      revision(record["revision"].toNumber()), root(record["root"].text()) {}

Value DropboxObject::getDropboxObject(const Ref<DropboxObject>& entry) {
    return Value::record({{"bytes", entry->bytes},
                          {"icon", entry->icon},
                          {"is_dir", entry->is_dir},
                          {"modified", entry->modified},
                          {"path", entry->path},
                          {"rev", entry->rev},
                          {"revision", entry->revision},
                          {"root", entry->root},
                          {"size", entry->size}});
}

} // namespace qb
