#pragma once

#include "platform/display/sprite.h"

#include <string>

namespace qb {

class TextField;

/// One line that tells how good the connection to the other members is: "Connection:" and a word such as "Good".
class ConnectionReadoutPanel : public Sprite {
public:
    static constexpr const char* TYPE_GOOD = "good";
    static constexpr const char* TYPE_NO_P2P = "nop2p";
    static constexpr const char* TYPE_WEAK = "weak";
    static constexpr const char* TYPE_POOR = "poor";

    const std::string& type() const { return _type; }
    /// A word outside the four leaves the text shown before.
    void setType(std::string_view type);
    const Ref<TextField>& value() const { return _value; }

protected:
    void build() override;

private:
    std::string _type = TYPE_GOOD;
    Ref<TextField> _value;
};

} // namespace qb
