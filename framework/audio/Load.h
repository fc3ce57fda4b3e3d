#pragma once

#include <cstddef>

#include "audio/SourceFile.h"
#include "resources/DataSource.h"

namespace fw::audio {

// Opens an encoded track; its extension picks the decoder ("mp3"). sampleRate 0 keeps the
// track's own rate. Throws AudioFileExc for an unknown type or undecodable bytes.
SourceFileRef load(const DataSourceRef& source, size_t sampleRate = 0);

}  // namespace fw::audio
