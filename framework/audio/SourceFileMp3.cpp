/*
 * Decodes MPEG audio held in a DataSource's memory through libmpg123, without reading from disk.
 * The decoder pulls its bytes through the static readBytes and seekBytes callbacks, which move a
 * private byte offset over the source's buffer. The constructor limits the output to 32-bit float,
 * opens the decoder on this object and scans for the exact length. It then reports the rate,
 * channel count and frame count to the base class; any failure goes through fail, which throws.
 * decode reads interleaved floats into a reused scratch vector and splits them into the buffer's
 * channels, while seekNative and cloneNative work in frames.
 */
#include "audio/SourceFileMp3.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "audio/Exception.h"

namespace fw::audio {

namespace {

// Older libmpg123 needs this once per process; newer ones ignore it.
void initializeLibrary() {
  // call_once runs mpg123_init exactly once, even when several threads construct decoders at the
  // same moment.
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

SourceFileMp3::SourceFileMp3(DataSourceRef source) : mSource(std::move(source)) {
  initializeLibrary();
  int error = MPG123_OK;
  mHandle.reset(mpg123_new(nullptr, &error));
  if (!mHandle) fail("cannot create a decoder", error);

  // Quiet: a bad file is reported by exception, not on the console. Gapless: the encoder's
  // padding is cut, so the length is the original one.
  mpg123_param(mHandle.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
  // Clearing every accepted output format first means the loop below admits only float 32 mono or
  // stereo, at each rate the library supports, so the decoder always delivers floats at the
  // stream's own rate.
  mpg123_format_none(mHandle.get());
  const long* rates = nullptr;
  size_t numRates = 0;
  mpg123_rates(&rates, &numRates);
  for (size_t i = 0; i < numRates; ++i)
    mpg123_format(mHandle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);

  // The reader must be replaced before opening; open_handle stores this as the handle passed to
  // readBytes and seekBytes, so the object must not move while the decoder lives. The || stops at
  // the first failing call, whose code is left in error.
  if ((error = mpg123_replace_reader_handle(mHandle.get(), readBytes, seekBytes, nullptr)) !=
          MPG123_OK ||
      (error = mpg123_open_handle(mHandle.get(), this)) != MPG123_OK)
    fail("cannot open", error);

  long rate = 0;
  int channels = 0;
  int encoding = 0;
  // getformat parses up to the first frame, so a byte stream with no MPEG frame fails here.
  if ((error = mpg123_getformat(mHandle.get(), &rate, &channels, &encoding)) != MPG123_OK)
    fail("no MPEG audio found", error);
  // The exact length needs a scan over all frame headers; in memory that is quick.
  if ((error = mpg123_scan(mHandle.get())) != MPG123_OK) fail("cannot scan", error);
  // The length is counted in samples per channel, which are frames here; a negative error code is
  // also caught by the test below.
  const off_t length = mpg123_length(mHandle.get());
  // MPG123_ERR makes fail read the decoder's own detailed message.
  if (length <= 0) fail("no audio frames", MPG123_ERR);

  setNativeFormat(static_cast<size_t>(rate), static_cast<size_t>(channels),
                  static_cast<size_t>(length));
}

SourceFileMp3::~SourceFileMp3() = default;

void SourceFileMp3::CloseHandle::operator()(mpg123_handle* handle) const {
  mpg123_close(handle);
  mpg123_delete(handle);
}

void SourceFileMp3::fail(const std::string& what, int error) const {
  // MPG123_ERR only means the detail is stored in the handle; any other code has a fixed text.
  // Before the handle exists, only the fixed text is available.
  const char* reason = mHandle && error == MPG123_ERR ? mpg123_strerror(mHandle.get())
                                                      : mpg123_plain_strerror(error);
  throw AudioFileExc("Cannot decode '" + mSource->getFilePathHint() + "' as MP3: " + what + " (" +
                     reason + ")");
}

mpg123_ssize_t SourceFileMp3::readBytes(void* handle, void* destination, size_t numBytes) {
  auto* self = static_cast<SourceFileMp3*>(handle);
  // The count is clamped to the bytes that remain: with size 1000, offset 900 and 4096 asked, 100
  // are copied, and at the end 0 is returned, which libmpg123 takes as end of file. seekBytes
  // never leaves the offset beyond the size, so the subtraction cannot wrap.
  const size_t count = std::min(numBytes, self->mSource->getSize() - self->mByteOffset);
  // An empty source has no bytes to point at: its data may be null, which memcpy must not get.
  if (count > 0) std::memcpy(destination, self->mSource->getData() + self->mByteOffset, count);
  self->mByteOffset += count;
  return static_cast<mpg123_ssize_t>(count);
}

off_t SourceFileMp3::seekBytes(void* handle, off_t offset, int whence) {
  auto* self = static_cast<SourceFileMp3*>(handle);
  const off_t size = static_cast<off_t>(self->mSource->getSize());
  off_t target = offset;
  if (whence == SEEK_CUR) target += static_cast<off_t>(self->mByteOffset);
  if (whence == SEEK_END) target += size;
  // A target outside 0..size returns -1 and leaves the offset unchanged: with size 1000 and offset
  // 200, SEEK_CUR by -300 gives -100 and is refused. SEEK_END with 0 lands exactly on the end,
  // which is allowed.
  if (target < 0 || target > size) return -1;
  self->mByteOffset = static_cast<size_t>(target);
  return target;
}

size_t SourceFileMp3::decode(Buffer* buffer, size_t numFrames) {
  const size_t channels = getNativeNumChannels();
  mInterleaved.resize(numFrames * channels);
  size_t bytes = 0;
  int result = MPG123_OK;
  // A read that only announces the output format delivers no bytes, so it is repeated; any other
  // result, such as the end of the stream, leaves the loop with whatever bytes arrived.
  do {
    result = mpg123_read(mHandle.get(), mInterleaved.data(), mInterleaved.size() * sizeof(float),
                         &bytes);
  } while (result == MPG123_NEW_FORMAT && bytes == 0);
  // Partial frames are dropped by the integer division: 8192 bytes of stereo float are 8192 / (4 *
  // 2) = 1024 frames.
  const size_t frames = bytes / (sizeof(float) * channels);
  for (size_t ch = 0; ch < channels; ++ch) {
    float* out = buffer->getChannel(ch);
    // Sample i of channel ch sits at i * channels + ch in the interleaved data.
    for (size_t i = 0; i < frames; ++i) out[i] = mInterleaved[i * channels + ch];
  }
  return frames;
}

void SourceFileMp3::seekNative(size_t frame) {
  // With SEEK_SET, mpg123_seek takes an offset in samples per channel, which equals the frame
  // index here.
  mpg123_seek(mHandle.get(), static_cast<off_t>(frame), SEEK_SET);
}

std::unique_ptr<SourceFile> SourceFileMp3::cloneNative() const {
  // The clone gets its own decoder, byte offset and scan over the same shared data source, so its
  // position is independent of this one.
  return std::make_unique<SourceFileMp3>(mSource);
}

}  // namespace fw::audio
