// The main generator and the named streams beside it: a seed repeats every sequence, and draws from a
// stream never move the main sequence.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"
#include "platform/core/RandomStream.h"

using namespace platform;

namespace {

// Compares sequences of draws from the main generator with draws from named streams. Both are
// reached through static calls and keep their state between tests, so a test calls InitState first
// and calls it again whenever it wants a sequence from its start. The two helpers use the same
// range, which makes their vectors directly comparable.
std::vector<int> MainDraws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000000));
    return out;
}

std::vector<int> StreamDraws(const char* name, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(RandomStream::Get(name).Range(0, 1000000));
    return out;
}

TEST(RandomStream, DrawsFromAStreamLeaveTheMainSequenceAsItWas) {
    Random::InitState(1234);
    const std::vector<int> alone = MainDraws(20);
    Random::InitState(1234);
    std::vector<int> mixed;
    for (int i = 0; i < 20; ++i) {
        // Three stream draws come before each of the 20 main draws; if one of these 60 moved the
        // main generator, mixed would differ from alone.
        StreamDraws("chatter", 3);
        mixed.push_back(Random::Range(0, 1000000));
    }
    EXPECT_EQ(mixed, alone);
}

TEST(RandomStream, ASeedRepeatsEveryStreamAndNamesOrSeedsGiveOtherSequences) {
    Random::InitState(7);
    const std::vector<int> chatter = StreamDraws("chatter", 16);
    const std::vector<int> looks = StreamDraws("looks", 16);
    Random::InitState(7);
    EXPECT_EQ(StreamDraws("chatter", 16), chatter) << "re-seeded by InitState";
    EXPECT_EQ(StreamDraws("looks", 16), looks);
    EXPECT_NE(chatter, looks) << "two names, two sequences";
    // Seeding again puts both generators at their start, so a stream that merely copied the main
    // sequence would compare equal.
    Random::InitState(7);
    EXPECT_NE(StreamDraws("chatter", 16), MainDraws(16)) << "not the main sequence under another name";
    Random::InitState(8);
    EXPECT_NE(StreamDraws("chatter", 16), chatter) << "the stream follows the main seed";
}

TEST(RandomStream, RangesKeepTheMainGeneratorsRules) {
    Random::InitState(99);
    RandomStream& s = RandomStream::Get("ranges");
    EXPECT_EQ(s.Range(5, 5), 5) << "empty range: the minimum";
    // A reversed range also returns its first argument, not the smaller one.
    EXPECT_EQ(s.Range(5, 2), 5);
    bool sawLow = false, sawHigh = false;
    // With three possible values, 2000 draws make it practically impossible to miss 0 or 2 by
    // chance.
    for (int i = 0; i < 2000; ++i) {
        const int v = s.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the maximum is excluded";
        sawLow = sawLow || v == 0;
        sawHigh = sawHigh || v == 2;
        const float f = s.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        // The float range may return its maximum, unlike the whole-number range above.
        ASSERT_LE(f, 1.0f);
        const float u = s.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
}

}  // namespace
