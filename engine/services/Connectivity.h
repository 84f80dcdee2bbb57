#pragma once
// Whether the platform services can reach their networks. Offline (`nitrolane --offline`), as
// on a phone without a connection, the store does not initialise and no advertisement is
// ready; everything else works as usual.

namespace nitro {

class Connectivity {
  public:
    static bool online();
    static void setOnline(bool online);
};

}  // namespace nitro
