#include "model/places/account.h"

#include "base/lists.h"
#include "model/places/company.h"
#include "model/record_fields.h"

namespace qb {

Account::Account(const Value& record)
    : Place(record, DataType::ACCOUNT), companies(listField<Company>(record, "companies")),
      groups(mapped(itemsField(record, "groups"), AccountGroup::fromRecord)),
      isHttps(record["is_https"].isNothing() || record["is_https"].truthy()), timezone(record["timezone"].text()),
      timeFormat(record["dateFormat"].isSet() ? TimeFormatType::HOURS_24 : TimeFormatType::HOURS_12),
      _accountLogo(record["accountlogo"].text()), _offset(record["offset"].toNumber()) {
    readMembers(record);
}

void Account::setAccountLogo(std::string logo) {
    change(_accountLogo, std::move(logo), "isLogoChanged");
}

void Account::setIsLogoChanged(bool changed) {
    change(_isLogoChanged, changed, "isLogoChanged");
}

void Account::setOffset(double offset) {
    change(_offset, offset, "offset");
}

} // namespace qb
