// The game's state as a scenario sees it: the running screen's flags and
// counters, the game-wide statics and the stored consent, by name; and the
// whole of it, node tree included, as one JSON object for `dump`.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class HeadlessGame;

namespace engine {
class Node;
}

namespace scenario {

// A flag or counter of the running screen, else a static by its full name,
// else the stored "UserConsent"; none when no such name exists.
std::optional<double> findFlag(const HeadlessGame& game, const std::string& name);
// The names findFlag knows right now, for a failure message.
std::string knownFlags(const HeadlessGame& game);

nlohmann::ordered_json describeGame(const HeadlessGame& game);
nlohmann::ordered_json describeNode(const engine::Node& node);

}  // namespace scenario
