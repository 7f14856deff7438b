// The host bridge of the desktop program. A children's game: a web address
// opens (through SDL's URL opener) only after a grown-up passes the parental
// gate; advertisements are not shown at all, only logged and marked by a small
// badge for a moment. The game goes on whatever happens.
#pragma once

#include <functional>
#include <random>
#include <string>

#include "app/HostBridge.h"

namespace desktop {

class DesktopBridge : public host::Bridge {
public:
    using Opener = std::function<void(const std::string& address)>;
    static void openWithSdl(const std::string& address);

    // The gate draws its sums from its own generator, never from the game's
    // lrand48, so the game's random numbers stay the same with or without it.
    explicit DesktopBridge(Opener opener = openWithSdl, unsigned seed = std::random_device{}());

    void callStatic(const char* classPath, const char* method, const std::string& argument) override;

private:
    Opener opener_;
    std::mt19937 random_;
};

}  // namespace desktop
