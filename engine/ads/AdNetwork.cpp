/*
 * Holds the process-wide network in a function-local static; SetCurrent shares its ownership,
 * while Current lends a raw pointer.
 */
#include "engine/ads/AdNetwork.h"

namespace engine {
namespace {
std::shared_ptr<AdNetwork>& CurrentNetwork() {
    static std::shared_ptr<AdNetwork> network;
    return network;
}
}  // namespace

AdNetwork* AdNetwork::Current() { return CurrentNetwork().get(); }
void AdNetwork::SetCurrent(std::shared_ptr<AdNetwork> network) { CurrentNetwork() = std::move(network); }

}  // namespace engine
