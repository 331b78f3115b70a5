#pragma once

#include "ui/controls/lists/complex_list.h"
#include "ui/controls/lists/list_of.h"
#include "ui/core/data_container.h"
#include "ui/windows/i_title_provider.h"
#include "ui/windows/i_window_content.h"

namespace qb {

class AccountListRenderer;

/// The window of account logos: one row for each account that the signed-in user owns or administers.
class UploadAccountsLogo : public DataContainer, public ITitleProvider, public IWindowContent {
public:
    static constexpr double DEFAULT_WIDTH = 400;
    static constexpr double DEFAULT_HEIGHT = 300;

    std::string title() const override { return "Upload Account"; }
    const Ref<ListOf<AccountListRenderer, ComplexList>>& list() const { return _list; }
    void close();

protected:
    void build() override;
    void draw() override;

private:
    Ref<ListOf<AccountListRenderer, ComplexList>> _list;
};

} // namespace qb
