#pragma once

#include "features/conference/i_call.h"

namespace qb {

/// The id of a call, the same on both sides: the smaller user id followed by the larger, modulo 2^32.
Id callId(Id one, Id other);

/// Makes a call of either variant of conference: it waits for acceptance, and ends when the other side does.
template <class Conference> class OneToOne : public Conference, public ICall {
public:
    explicit OneToOne(const Ref<User>& user);

    std::string_view type() const override { return ConferenceType::CALL; }
    bool accepted() const override { return _accepted; }
    const Ref<User>& user() const override { return _user; }

    void accept() override;
    void stop() override;

protected:
    std::string startingMode() const override;
    void connect(bool isCaller) override;
    void onUnpublish(const Ref<User>& member) override;

    virtual void tellAccepted() = 0;
    /// The called side's two answers.
    void onAccepted();
    void onRefused();

private:
    void beginTalking();

    Ref<User> _user;
    bool _accepted = false;
};

} // namespace qb
