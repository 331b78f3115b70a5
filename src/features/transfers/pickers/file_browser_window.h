#pragma once

#include "features/transfers/pickers/file_browser_window_renderer.h"
#include "ui/controls/lists/list_of.h"
#include "ui/windows/window.h"

namespace qb {

class Button;

/// The client's own folder browser, in which the user ticks files.
class FileBrowserWindow : public Window {
public:
    /// With the ticked files in the order of their rows, after the window has gone.
    static constexpr EventName<std::vector<LocalFile>> SELECT_FILES{"selectFiles"};

    explicit FileBrowserWindow(LocalFile folder);

    /// What was ticked elsewhere stays chosen until a box changes here.
    void setCurrentDir(const LocalFile& folder);

protected:
    void build() override;

private:
    Ref<DisplayObject> createHeader();
    Ref<DisplayObject> createFooter();
    void selectAll(bool selected);
    void collectChosen();

    LocalFile _startFolder;
    Ref<ListOf<FileBrowserWindowRenderer>> _list;
    Ref<Button> _select;
    std::vector<LocalFile> _chosen;
};

} // namespace qb
