#include "features/blackboard/history_echoes.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

constexpr Id ANN = 1;
constexpr Id BOB = 2;

// Each member's pushes come in the order of his strokes; those of two members may come interleaved.
TEST(HistoryEchoes, APushRepeatsTheHistoryUntilOneOfItsCreatorIsNew) {
    HistoryEchoes echoes;
    for (const char* text : {"a1", "a2", "a3"})
        echoes.expect(ANN, text);
    echoes.expect(BOB, "b1");

    EXPECT_TRUE(echoes.repeats(ANN, "a2")) << "the push of a1 came before the history was asked";
    EXPECT_TRUE(echoes.repeats(BOB, "b1"));
    EXPECT_FALSE(echoes.repeats(ANN, "a4"));
    EXPECT_FALSE(echoes.repeats(ANN, "a3")) << "what follows a new stroke is new, even an equal text";
    EXPECT_FALSE(echoes.repeats(BOB, "a1")) << "another creator's stroke";

    echoes.expect(BOB, "b2");
    echoes.forget(BOB);
    EXPECT_FALSE(echoes.repeats(BOB, "b2")) << "a clear or an undo came after every earlier stroke";
}

} // namespace
} // namespace qb
