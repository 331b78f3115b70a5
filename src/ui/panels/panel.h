#pragma once

#include "ui/core/conference_tool.h"
#include "ui/core/container.h"
#include "ui/panels/spacer.h"

namespace qb {

/// A toolbar: a row of tools and `Spacer`s, centred in its height.
class Panel : public Container, public IConferenceTool {
public:
    using Tools = std::vector<Ref<DisplayObject>>;

    Panel();

    virtual void createElements(Tools tools);
    /// Takes the tools off until the next sizing.
    void removeAllElements();
    /// The narrowest width that shows all tools.
    virtual int minContentWidth() const;
    void setSize(double width, double height) override;

    Color backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(Color color);
    double backgroundAlpha() const { return _backgroundAlpha; }
    void setBackgroundAlpha(double alpha);

    /// The button that hides and shows the tools, and whether it is displayed.
    const Ref<Container>& showButton();
    bool showHideButton() const { return _showHideButton; }
    void setShowHideButton(bool displayed);

    /// What holds the tools, in their row.
    const Ref<Sprite>& row() const { return _iconHolder; }

    int gap = 14;
    int padding = 10;

protected:
    void draw() override;
    virtual void rebuildPanel();
    virtual void addElements();
    virtual Ref<Container> createShowButton();
    virtual void onCloseClick();

    Ref<Sprite> _iconHolder;
    /// Empty until tools are given.
    std::optional<Tools> _elements;
    bool _showContent = true;

private:
    double floatShare() const;
    void placeTools();

    Ref<Container> _showButton;
    Color _backgroundColor = AppColors::TOOLBAR;
    double _backgroundAlpha = 0.6;
    bool _showHideButton = false;
};

} // namespace qb
