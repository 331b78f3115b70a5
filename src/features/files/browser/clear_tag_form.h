#pragma once

#include "ui/core/data_container.h"
#include "ui/windows/i_title_provider.h"
#include "ui/windows/i_window_content.h"

#include <array>

namespace qb {

class Button;
class Checkbox;
class HBox;

/// The "Clear tags" dialog: which of the new marks, comment marks and stars to take off. It announces
/// `Event::COMPLETE` and changes nothing itself.
class ClearTagForm : public DataContainer, public ITitleProvider, public IWindowContent {
public:
    static constexpr double DEFAULT_WIDTH = 400;
    static constexpr double DEFAULT_HEIGHT = 300;

    std::string title() const override { return "Clear tags"; }

    bool clearNewTag = false;
    bool clearComment = false;
    bool clearFavorit = false;

    const Ref<Button>& clearButton() const { return _clear; }

protected:
    void build() override;
    void draw() override;

private:
    void onTick();

    std::array<Ref<Checkbox>, 3> _boxes;
    std::array<Ref<HBox>, 3> _rows;
    Ref<Button> _clear;
};

} // namespace qb
