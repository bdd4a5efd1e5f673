// The reader of received messages lives beside the loopback servers, in the network layer's testing folder.
#pragma once
#include "platform/net/testing/MimeReader.h"
