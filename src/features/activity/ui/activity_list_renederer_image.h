#pragma once

#include "features/activity/activity_item.h"
#include "platform/display/icon.h"
#include "ui/core/container.h"

namespace qb {

class IconImage;
class Loader;
class TextField;

/// The picture of an activity row: a file's preview with its live upload state, a folder or a calendar.
class ActivityListRenedererImage : public Container {
public:
    static const Icon IMAGE_CALENDAR_CLASS;
    /// Picture kinds.
    static constexpr std::string_view TASK = "task";
    static constexpr std::string_view PROJECT = "project";
    static constexpr std::string_view CALENDAR = "calendar";

    explicit ActivityListRenedererImage(Ref<ActivityItem> target);

    const std::string& type() const { return _type; }
    void setType(std::string type);
    /// The row is gone: no more loading, no more following the file.
    void kill();

    const std::string& progressText() const;
    bool showsEncoding() const;
    bool showsInQueue() const;
    /// The picture on show; empty when the kind is unknown.
    const Ref<DisplayObject>& image() const { return _image; }

protected:
    void build() override;
    void draw() override;

private:
    bool followsFile() const;
    void updateImage();
    void showIcon(const Icon& icon, double side = 0);
    void showPreview();
    void onPreviewLoaded(const Ref<DisplayObject>& picture);
    void onProgress();
    void onChangeStatus();
    Ref<TextField> addLabel(const std::string& text);

    Ref<ActivityItem> _target;
    std::string _type;
    std::string _preview;
    Ref<DisplayObject> _image;
    Ref<Loader> _loader;
    Ref<TextField> _encodingLable;
    Ref<TextField> _generatingLable;
    Ref<TextField> _progressLable;
};

} // namespace qb
