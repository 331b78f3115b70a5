#pragma once

// The stream player, for the other pages that play a media or a live stream: the player with its parameters, and the
// loader and the stream that it plays through.
#include "features/viewers/video/net/simple_net_loader.h"
#include "features/viewers/video/net/simple_net_stream.h"
#include "features/viewers/video/video_player.h"
