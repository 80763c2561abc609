#pragma once

#include "tests/support/drive/AspiBus.h"
#include "tests/support/drive/standin/StandIn.h"

namespace support {

/// While it lives, a simulated bus answers as "WNASPI32.DLL" or as "ASAPI.DLL". Whoever keeps the library loaded for
/// longer finds a layer that has failed.
class AspiLayer
{
public:
    enum Kind
    {
        kWnaspi,
        kAsapi
    };

    explicit AspiLayer(AspiBus& bus, Kind kind = kWnaspi);
    ~AspiLayer();

private:
    Kind kind;
    StandIn standIn;
};

} // namespace support
