// The soak: a random player over the whole chain. A short run by default; the
// full million events with STORK_LONG=1 (./test --long).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gmock/gmock.h>

#include "app/Registry.h"
#include "stress/Monkey.h"

using ::testing::IsEmpty;

namespace {

bool longRun() {
    const char* value = std::getenv("STORK_LONG");
    return value && std::string(value) == "1";
}

// STORK_MONKEY_SEED replays another stream.
uint32_t seed() {
    const char* value = std::getenv("STORK_MONKEY_SEED");
    return value ? static_cast<uint32_t>(std::strtoul(value, nullptr, 10)) : 20240611u;
}

// Nodes a screen may gain over its build while it is played. Screens build
// what they show up front; the dress-up adds the most, a worn item for each of
// its ten categories and a praise picture, each replacing the one before. A
// node left behind by every touch would pass this within a visit.
constexpr size_t kMostAdded = 16;

}  // namespace

TEST(Monkey, PlaysEveryScreenManyTimesWithOneSceneAtATimeAndNothingGrowing) {
    Monkey::Plan plan;
    plan.seed = seed();
    plan.events = longRun() ? 1'000'000 : 100'000;
    plan.dressUpWithAim = 0.4;
    GameSession session({});
    session.launch();
    Monkey monkey(session, plan);
    monkey.run();
    std::printf("monkey, seed %u: %s", plan.seed, monkey.report().c_str());

    EXPECT_EQ(monkey.events(), plan.events);
    EXPECT_THAT(monkey.faults(), IsEmpty());
    EXPECT_THAT(monkey.troubleLines(), IsEmpty()) << "every asset is there and every file can be written";

    // Each visit of the surgery and the newborn counts on its own.
    const long fewest = plan.events / 20'000;
    for (const std::string& screen : registry::screenNames()) {
        long visits = 0;
        for (const auto& [name, record] : monkey.screens())
            if (name.rfind(screen, 0) == 0) visits += record.visits;
        EXPECT_GE(visits, fewest) << screen;
    }
    for (const char* visited : {"SurgeryScene (first visit)", "SurgeryScene (second visit)", "BabyScene (first visit)",
                                "BabyScene (second visit)"})
        EXPECT_TRUE(monkey.screens().count(visited)) << visited;
    for (const auto& [name, record] : monkey.screens())
        EXPECT_LE(record.maxNodes, record.nodesAtBuild + kMostAdded) << name;

    // The photo is reached by play, through the next button, not only by steering.
    const Monkey::ScreenRecord& dressUp = monkey.screens().at("DressUpScene");
    EXPECT_GE(dressUp.finished * 5, dressUp.visits) << "a fair share of the dress-up visits are finished by play";
    EXPECT_GE(dressUp.playedOn * 5, dressUp.visits) << "and lead on to the photo by the next button";
}
