#pragma once

#include "base/event.h"
#include "base/geometry.h"
#include "base/observable.h"
#include "model/fwd.h"
#include "model/users/access_list.h"
#include "model/users/account_group.h"
#include "model/users/email_notifications_type.h"

namespace qb {

/// How a position in a media is shown.
enum class DisplayMediaType { TIME_CODE, FRAME_NUMBER };

std::string_view wireWord(DisplayMediaType type);

/// A person: his profile, his live state and, for the signed-in user, his settings.
///
/// Unless it says otherwise, a writer tells the observers of the field's name on every write.
class User : public ObservableObject {
public:
    /// Announced on the bus whenever a `displayMediaType` is written.
    static constexpr EventName<> CHANGE_DISPLAY_TYPE{"changeDisplayType"};

    explicit User(const Value& record);
    /// A user of whom only the id and the colour are known.
    static Ref<User> bare(Id id, Color color);

    const Id id;
    const std::string email;
    /// The name of the firm that he works for.
    const std::string company;
    const std::string created;
    const std::string creator;
    const std::string type;
    std::string mobilePhone;
    std::string officePhone;
    std::string homePhone;

    std::optional<AccountGroup> group;
    AccessList companies;
    std::vector<ProjectAccess> projects;

    /// Whether the conference that he is in runs in synchronised mode, or does not.
    bool sync = false;
    bool conferens = false;
    /// His peer identity, and whether he answered the last probe.
    std::string stratusId;
    bool rtmfpAvailable;

    bool is_dropbox_set;
    bool is_box_set;
    /// The pages that grant access to the cloud stores; open them through `grantPageAddress`.
    std::string dropboxGrantUrl;
    std::string boxGrantUrl = "/box/grant";
    /// The place to open first: up to three pairs of a word, a colon and an id.
    std::string start_directory;

    /// The profile and memberships under the service's keys, for relaying to another client.
    Value toRecord() const;

    const std::string& name() const { return _name; }
    void setName(std::string name);
    const std::string& firstname() const { return _firstname; }
    void setFirstname(std::string name);
    const std::string& lastname() const { return _lastname; }
    void setLastname(std::string name);
    /// The picture's file name on the picture host.
    const std::string& userpic() const { return _userpic; }
    void setUserpic(std::string fileName);
    Color color() const { return _color; }
    void setColor(Color color);

    /// Announced only when it changes.
    bool online() const { return _online; }
    void setOnline(bool online);
    /// He has sent messages that the signed-in user has not read.
    bool message() const { return _message; }
    void setMessage(bool unread);
    /// He is in a call or conference with the signed-in user.
    bool call() const { return _call; }
    void setCall(bool inCall);
    /// Observed as "leader".
    bool isConferenceLeader() const { return _isConferenceLeader; }
    void setIsConferenceLeader(bool leads);

    /// His role in the account, and the word that the service sent for it, which may name no role. Announces nothing.
    UserRole role() const { return _role; }
    const std::string& roleWord() const { return _roleWord; }
    void setRole(std::string_view word);

    DisplayMediaType displayMediaType() const { return _displayMediaType; }
    void setDisplayMediaType(DisplayMediaType displayType);
    /// Observed as "email_notifications_type".
    EmailNotificationsType emailNotificationsType() const { return _emailNotificationsType; }
    /// False while the record named none of the codes, so that no choice has been made yet.
    bool hasEmailNotificationsType() const { return _hasEmailNotificationsType; }
    void setEmailNotificationsType(EmailNotificationsType choice);

private:
    template <class T> void write(T& field, T value, std::string_view fieldName) {
        field = std::move(value);
        dispatch(fieldName);
    }

    std::string _name;
    std::string _firstname;
    std::string _lastname;
    std::string _userpic;
    Color _color;
    bool _online;
    bool _message;
    bool _call;
    bool _isConferenceLeader = false;
    std::string _roleWord;
    UserRole _role;
    DisplayMediaType _displayMediaType;
    EmailNotificationsType _emailNotificationsType;
    bool _hasEmailNotificationsType;
};

} // namespace qb
