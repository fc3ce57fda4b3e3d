#pragma once

#include <mpg123.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SourceFile.h"
#include "resources/DataSource.h"

namespace fw::audio {

// MPEG audio decoded by libmpg123 straight from the source's bytes in memory.
class SourceFileMp3 : public SourceFile {
 public:
  // Throws AudioFileExc when the bytes hold no decodable MPEG audio.
  explicit SourceFileMp3(DataSourceRef source);
  ~SourceFileMp3() override;

 protected:
  size_t decode(Buffer* buffer, size_t numFrames) override;
  void seekNative(size_t frame) override;
  std::unique_ptr<SourceFile> cloneNative() const override;

 private:
  static mpg123_ssize_t readBytes(void* handle, void* destination, size_t numBytes);
  static off_t seekBytes(void* handle, off_t offset, int whence);
  [[noreturn]] void fail(const std::string& what, int error) const;

  struct CloseHandle {
    void operator()(mpg123_handle* handle) const;
  };

  DataSourceRef mSource;
  size_t mByteOffset = 0;
  std::unique_ptr<mpg123_handle, CloseHandle> mHandle;
  std::vector<float> mInterleaved;
};

}  // namespace fw::audio
