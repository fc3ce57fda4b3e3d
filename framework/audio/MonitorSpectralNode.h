#pragma once

#include <memory>

#include "audio/Node.h"

namespace fw::audio {

// Listens to its input and gives a smoothed magnitude spectrum of the latest window.
class MonitorSpectralNode : public Node {};

using MonitorSpectralNodeRef = std::shared_ptr<MonitorSpectralNode>;

}  // namespace fw::audio
