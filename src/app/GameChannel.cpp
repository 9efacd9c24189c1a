#include "app/GameChannel.h"

TGameChannelPtr TGameChannel::Create() {
    // A fresh object holds an empty (freshly reserved) channel.
    return std::make_shared<TGameChannel>();
}

void TGameChannel::Kill() {
    ChannelStop(Channel);
}
