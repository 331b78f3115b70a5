#pragma once

#include "model/places/company_entity.h"
#include "model/places/level_names.h"

namespace qb {

/// A workspace.
class Company : public CompanyEntity {
public:
    explicit Company(const Value& record);

    Weak<Account> account;
    Id accountId = 0;
    Projects projects;
    /// Whether new users of the account join this workspace by themselves.
    bool is_auto_add = false;

    Ref<Place> parent() const override;
    void setParams(const Value& record) override;

    /// Every write tells the observers of "levels".
    const Levels& levels() const { return _levels; }
    void setLevels(Levels levels);
    /// Reads a list of three words; a missing one is the usual word.
    static Levels toLevels(const Value& words);

private:
    void readCompany(const Value& record);

    Levels _levels;
};

} // namespace qb
