#pragma once

// The browser's word on the network, navigator.onLine; NetworkReachability's system check
// in the browser build.
class BrowserNetwork {
 public:
  [[nodiscard]] static bool online();
};
