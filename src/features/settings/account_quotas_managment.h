#pragma once

#include "base/rich_text.h"
#include "ui/core/tab_content.h"

#include <array>

namespace qb {

class ModuleBg;
class TextField;
struct AMFResult;

/// The QUOTA page of SETTINGS: the account's balance, plan, users and storage, fetched afresh whenever it is shown.
class AccountQuotasManagment : public TabContent {
public:
    explicit AccountQuotasManagment(Id account) : _account(account) {}

    /// The lines of an answer's figures: balance, plan, users, storage.
    static std::array<RichText, 4> linesOf(const Value& info);

    void activate() override;
    void deactivate() override;
    void close() override;
    const std::array<Ref<TextField>, 4>& lines() const { return _lines; }

protected:
    void build() override;
    void draw() override;

private:
    void fetch();
    void onAnswer(const AMFResult& answer);

    Id _account;
    Ref<ModuleBg> _background;
    std::array<Ref<TextField>, 4> _lines;
};

} // namespace qb
