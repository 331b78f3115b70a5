#pragma once

#include "base/clock.h"
#include "base/geometry.h"
#include "features/viewers/media_view.h"

#include <string>

namespace qb {

class BusyRingMc;
class GestureEvent;
class Loader;
class MouseEvent;
class PagedDocument;
class Preloader;
class TextField;

/// The base view of pictures and paged documents: loads the media, fits it into the page, zooms it with the wheel,
/// drags it where it is larger than the view, and goes to full screen and back. It draws no annotations.
class Image : public MediaView {
public:
    static constexpr const char* NOT_FOUND = "Image not found";
    static constexpr double DEFAULT_WIDTH = 400;
    static constexpr double DEFAULT_HEIGHT = 300;
    /// The height of the lower tool panel, which the fitted picture stays above.
    static constexpr double BOTTOM_PANEL_HEIGHT = 62;
    static constexpr double MIN_SCALE = 0.1;
    static constexpr double MAX_SCALE = 4;
    static constexpr double MAX_PIXELS = 8000;

    Image(Ref<File> media, Ref<Task> task);
    ~Image() override;

    Frames frames() const override { return Frames::PAGES; }
    int currentFrame() const override { return static_cast<int>(_currentFrame); }
    void setVisibleHeight(double height) override;
    void setCurrentBottom(double bottom) override;
    void remove() override;

    /// Empty until loaded.
    const Ref<DisplayObject>& image() const { return _image; }
    /// The page renderer of a document; empty for a single picture.
    Ref<PagedDocument> document() const;
    int pageCount() const;
    const Ref<Sprite>& imageCont() const { return _imageCont; }
    const Ref<TextField>& errorText() const { return _errorText; }
    const std::string& fitMode() const { return _fitMode; }
    /// The picture's width over its natural width.
    double zoom() const;

    void setImageSize(const std::string& mode);
    /// One step of the wheel: refused beyond the scale limits.
    bool zoomStep(bool in);
    /// Keeps the point of the picture at the middle of the view there; a scale beyond the limits is refused.
    void setZoom(double scale);
    /// Puts the picture there, as far as it can go and still fill the view.
    void moveTo(Point at);

protected:
    void build() override;
    void draw() override;
    virtual void loadCompleteHandler();
    virtual void blockInterface(bool) {}
    /// Shows the page; the annotated viewer saves the shown one first.
    virtual void changeImage(unsigned page, bool save = true);
    void drawImage();
    /// Whether a press lands on a note, which then moves rather than the picture.
    virtual bool pressIsOnNote(const DisplayObject*) const { return false; }
    /// Whether a pinch zooms and a press drags the picture; the annotated viewer keeps both for its active tool.
    virtual bool picturePressable() const { return true; }
    /// Whether the picture is larger than the view, so that it can be dragged or panned.
    bool pictureOverflows() const;
    /// After a step of the wheel or a pinch that the user made.
    virtual void zoomed() {}
    /// After the user has dragged or panned the picture.
    virtual void dragEnded() {}
    void keepInView();
    void centre();
    void fillStage() override;
    void enteringFullScreen() override;
    void backInPlace() override;

    unsigned _currentFrame = 0;

private:
    void onLoadFailed();
    /// The busy ring and the buffering ticker go, whatever the load's outcome.
    void endLoading();
    void onWheel(MouseEvent& event);
    void onPress(const MouseEvent& event);
    void onRelease();
    void onDoubleClick(const MouseEvent& event);
    void onPinch(const GestureEvent& event);
    void onPan(const GestureEvent& event);
    void endPan();
    double roomHeight() const;
    void applyScale(double scale);
    void chooseFitMode();

    Ref<Loader> _loader;
    Ref<DisplayObject> _image;
    Ref<Sprite> _catcher;
    Ref<Sprite> _imageCont;
    Ref<BusyRingMc> _busyRing;
    Ref<Preloader> _preloader;
    Ref<TextField> _errorText;
    double _naturalWidth;
    double _naturalHeight;
    std::string _fitMode;
    bool _dragging = false;
    bool _panning = false;
    DelayedCall _panEnd;
};

} // namespace qb
