#pragma once

#include "base/value.h"
#include "ui/controls/tabs/tabs_panel_renderer.h"

namespace qb {

class IconImage;
class IconMessage;

/// A header of the collapsed messenger strip. It shows one unread mark however many sources have unread messages,
/// and the call icon.
class LMPanelRenderer : public TabsPanelRenderer {
public:
    struct Record {
        Ref<IconMessage> icon;
        Value source;
    };

    explicit LMPanelRenderer(const std::string& label);

    void addMessage(const Value& source);
    void showCallIcon(bool shown);
    void close();
    const std::vector<Record>& messages() const { return _messages; }
    /// Empty until it was first asked for.
    const Ref<IconImage>& callIcon() const { return _callIcon; }

protected:
    void draw() override;

private:
    double captionEnd() const;

    std::vector<Record> _messages;
    Ref<IconImage> _callIcon;
};

} // namespace qb
