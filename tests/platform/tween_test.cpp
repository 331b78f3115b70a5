/*
 * Checks tweens by moving a test clock on and reading the sprite's properties, from the delayed
 * start through takeover and errors to the end. A shared counter tells which tweens completed,
 * since a replaced or killed one must stay silent.
 */
#include "platform/tween/tween.h"
#include "support/environment.h"
#include "support/stage_fixture.h"

namespace qb {
namespace {

class Tweens : public test::StageFixture {
protected:
    Callback<> count() {
        return [this] { ++completions; };
    }

    const Ref<Sprite> sprite = make<Sprite>();
    int completions = 0;
};

TEST_F(Tweens, StartAfterTheirDelayFromTheValuesFoundThen) {
    Tween::to(sprite, 1).x(110).alpha(0).delay(0.5).ease(Ease::LINEAR).onComplete(count());
    advance(400);
    sprite->setX(10);
    advance(600);
    // The tween starts at 500 ms from the x of 10 set meanwhile; halfway, at 1000 ms, it stands at
    // 10 + 100 / 2 = 60.
    EXPECT_NEAR(sprite->x(), 60, 0.01);
    EXPECT_EQ(completions, 0);
    advance(500);
    EXPECT_EQ(sprite->x(), 110);
    EXPECT_EQ(sprite->alpha(), 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, ANewerOneTakesOverPropertiesAndAReplacedOneNeverCompletes) {
    Tween::to(sprite, 0.4).x(100).y(100).onComplete(count());
    const Tween replaced = Tween::to(sprite, 0.4).alpha(0).onComplete(count());
    advance(200);
    Tween::to(sprite, 0.1).x(5).alpha(1);
    frames();
    EXPECT_FALSE(replaced.running());
    finishTweens();
    EXPECT_EQ((Point{sprite->x(), sprite->y()}), (Point{5, 100}));
    // The first tween lost x but still brings y to 100 and completes. The second lost alpha, its
    // only property, and so ends unheard.
    EXPECT_EQ(completions, 1);

    Tween::to(sprite, 0.4).y(0).onComplete(count());
    // Overwriting stops the target's other tweens whole, even for properties the new one leaves
    // alone: y stays at 100.
    Tween::to(sprite, 0.4).x(0).overwrite();
    finishTweens();
    EXPECT_EQ(sprite->y(), 100);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, KeepTheirTargetAliveToTheEndAndNoLonger) {
    Weak<Sprite> target;
    {
        const auto loose = make<Sprite>();
        target = loose;
        Tween::to(loose, 0.3).x(1).onComplete({loose, [&] { ++completions; }});
    }
    advance(200);
    // The block's own reference is gone, so only the tween keeps the sprite alive here.
    EXPECT_TRUE(target);
    advance(200);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(target);
}

TEST_F(Tweens, AHandlerMayKillChainOrThrow) {
    const test::ExpectedErrors errors;
    Tween::to(make<Sprite>(), 1).value(0, 1, [](double) { throw std::runtime_error("broken"); });
    Tween::to(sprite, 1).x(100).onComplete(count()).onUpdate([this] {
        // The tween is killed from inside its own update, and its successor starts there too, so
        // the running list changes while it is being worked through.
        Tween::killTweensOf(sprite);
        Tween::to(sprite, 0).y(7);
    });
    finishTweens();
    EXPECT_LT(sprite->x(), 10);
    EXPECT_EQ(sprite->y(), 7);
    EXPECT_EQ(completions, 0);
    // One message, not one a frame: a tween whose handler throws is stopped.
    EXPECT_EQ(errors.messages.size(), 1u);
}

TEST_F(Tweens, TintsAndFiltersGrowAndGo) {
    const GlowFilter glow{.color = 0x79A5C8, .blurX = 10, .blurY = 10, .inner = true};
    sprite->setFilters({BlurFilter{}});
    Tween::to(sprite, 1).filter(glow).tint(0xFF0000).ease(Ease::LINEAR);
    advance(500);
    // The glow joins behind the blur already there and grows from nothing: half of 10 is 5, and
    // half of the red 255 is 127.5.
    EXPECT_NEAR(std::get<GlowFilter>(sprite->filters().at(1)).blurX, 5, 0.01);
    EXPECT_NEAR(sprite->colorTransform().redOffset, 127.5, 0.01);
    finishTweens();
    EXPECT_EQ(sprite->filters(), (Filters{BlurFilter{}, glow}));

    // complete() jumps to the end at once, without the clock, and the removals happen with it.
    Tween::to(sprite, 1).filterThenRemove(GlowFilter{.alpha = 0}).removeTint().complete();
    EXPECT_EQ(sprite->filters(), Filters{BlurFilter{}});
    EXPECT_EQ(sprite->colorTransform(), ColorTransform());
}

} // namespace
} // namespace qb
