#pragma once

#include "model/places/place.h"
#include "model/time/time_format_type.h"
#include "model/users/account_group.h"

namespace qb {

/// The top place: it owns workspaces, and has the zone and the clock format that they share.
class Account : public Place {
public:
    static constexpr std::string_view LEVELS[] = {"account", "company", "project", "task"};

    explicit Account(const Value& record);

    Companies companies;
    std::vector<AccountGroup> groups;
    /// Whether uploads into this account go over HTTPS; an account that does not say does.
    bool isHttps;
    /// A value of `TimeZones::listZones()`.
    std::string timezone;
    TimeFormatType timeFormat;

    Ref<Place> parent() const override { return {}; }

    /// The logo's file name on the picture host. A change of either tells the observers of "isLogoChanged".
    const std::string& accountLogo() const { return _accountLogo; }
    void setAccountLogo(std::string logo);
    bool isLogoChanged() const { return _isLogoChanged; }
    void setIsLogoChanged(bool changed);
    /// The time offset as the service reports it. Observed as "offset".
    double offset() const { return _offset; }
    void setOffset(double offset);

private:
    std::string _accountLogo;
    bool _isLogoChanged = false;
    double _offset;
};

} // namespace qb
