#pragma once

#include "base/rich_text.h"
#include "model/fwd.h"
#include "ui/core/container.h"
#include "ui/windows/i_window_content.h"

namespace qb {

class AbstractGroup;
class IconImage;
class TextField;

/// A card about one chat group: its picture, its name and its members, each named in his colour while online. It
/// sizes itself to its text.
class ChatRoomDetails : public Container, public IWindowContent {
public:
    static constexpr Color OFFLINE_COLOR = 0xCCCCCC;

    explicit ChatRoomDetails(Ref<AbstractGroup> group);

    void setWindow(const Ref<Window>& window) override;
    /// Removes the hosting window and forgets the group.
    void close();

    const Ref<TextField>& details() const { return _details; }
    /// The details as rich text, for the group as it is now.
    static RichText detailsOf(const AbstractGroup& group);

protected:
    void build() override;

private:
    Ref<AbstractGroup> _group;
    Ref<IconImage> _picture;
    Ref<TextField> _details;
};

} // namespace qb
