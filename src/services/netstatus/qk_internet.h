#pragma once
// An immediate reachability test: asks the device on every call and keeps nothing, so between two polls of
// NetStatusService it may already tell the new state. For decisions taken at once (whether to request an advert,
// whether to download the catalogue).
#include "platform/engine/device.h"

namespace qmk::netStatus {

class QKInternet {
public:
    QKInternet() = delete;
    static bool CheckInternet() { return engine::Device::IsNetworkReachable(); }
    static bool Status() { return CheckInternet(); }
};

}  // namespace qmk::netStatus
