// The loopback HTTP and SMTP servers live beside the network layer, where the demo uses them too.
#pragma once
#include "platform/net/testing/LoopbackServers.h"
