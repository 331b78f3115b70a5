#pragma once

#include "features/transfers/pickers/file_row.h"
#include "platform/system/local_file.h"

#include <optional>

namespace qb {

class Checkbox;
class MouseEvent;

/// One entry of the folder window. A tap announces `EventType::FOLDER_SELECTED` when it has ticked or cleared a file,
/// and `GET_FOLDER` or `GET_PARENT_FOLDER` on a folder.
class FileBrowserWindowRenderer : public FileRow {
public:
    FileBrowserWindowRenderer(LocalFile file, bool isParent) : _file(std::move(file)), _isParent(isParent) {}

    const LocalFile& file() const { return _file; }
    bool isParent() const { return _isParent; }
    /// A folder is never selected.
    bool selected() const override;
    void setSelected(bool selected) override;

protected:
    void build() override;

private:
    double screenY() const { return localToGlobal({}).y; }
    void onRelease();

    LocalFile _file;
    bool _isParent;
    /// Only a file has one.
    Ref<Checkbox> _checkbox;
    std::optional<double> _pressedAt;
};

} // namespace qb
