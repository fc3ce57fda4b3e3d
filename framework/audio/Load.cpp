/*
 * Picks the MP3 decoder by extension and sets its output rate when one is asked for.
 */
#include "audio/Load.h"

#include "audio/Exception.h"
#include "audio/SourceFileMp3.h"

namespace fw::audio {

SourceFileRef load(const DataSourceRef& source, size_t sampleRate) {
  const std::string extension = source->getExtension();
  // Compared exactly, so "MP3" is refused.
  if (extension != "mp3")
    throw AudioFileExc("No audio decoder for '" + source->getFilePathHint() + "' (type '" +
                       extension + "')");
  auto file = std::make_shared<SourceFileMp3>(source);
  if (sampleRate != 0) file->setOutputFormat(sampleRate);
  return file;
}

}  // namespace fw::audio
