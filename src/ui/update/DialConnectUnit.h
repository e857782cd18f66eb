#pragma once

// Whether the computer is connected, as the system's network information reports it. This
// platform dials no connections of its own accord (the system's network manager keeps them), so
// connecting means finding a connection up, and there is none to hang up afterwards.

// True unless the system reports no network at all: a local network may well lead to the
// update server (a mirror, a proxy of the network). Where no backend can tell, the request
// itself decides, so this is true as well.
bool ConnectInternet();
