// The host bridge of the web page. The page's own script answers the game's
// calls, as an Android host's Java does: a web address opens in a new tab
// only after a grown-up passes the parental gate the page lays over the
// canvas; advertisements are not shown at all, only logged and marked by a
// small badge for a moment.
#pragma once

#include "app/HostBridge.h"

namespace web {

class WebBridge : public host::Bridge {
public:
    void callStatic(const char* classPath, const char* method, const std::string& argument) override;
};

}  // namespace web
