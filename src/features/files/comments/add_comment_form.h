#pragma once

#include "base/event.h"
#include "model/fwd.h"
#include "ui/core/container.h"

namespace qb {

class Button;
class CustomizedDGTextInput;
class KeyboardEvent;
struct AMFResult;

/// The editor of a new comment on a version, pinned to the moment that the page's viewer shows.
///
/// It announces `COMPLETE` with the comment once the service has stored it, and `CLOSE` on Escape.
class AddCommentForm : public Container {
public:
    static constexpr EventName<Ref<Comment>> COMPLETE{"complete"};
    static constexpr double WIDTH = 200;
    static constexpr double HEIGHT = 50;

    /// `parent` is the comment that the new one answers, or empty.
    AddCommentForm(Ref<Subtask> version, Ref<Comment> parent = {});

    /// The page counted from 1, or the seek point, that a new comment points at.
    int currentFrame = 0;

    void setFocus();
    const std::string& text() const;
    void close();
    /// Cleans the text and, unless nothing is left, sends it.
    void send();

protected:
    void build() override;
    void draw() override;

private:
    void onKeyDown(KeyboardEvent& event);
    void onAnswer(const AMFResult& answer);

    Ref<Subtask> _version;
    Ref<Comment> _parent;
    Ref<CustomizedDGTextInput> _input;
    Ref<Button> _post;
    bool _sending = false;
};

} // namespace qb
