#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fw {

// Read-only bytes with the file path they stand for; the path's extension picks decoders.
class DataSource {
 public:
  // Views bytes that outlive the source (the program's embedded resources).
  DataSource(const uint8_t* data, size_t size, std::string filePathHint);
  // Owns its bytes (tests, generated data).
  DataSource(std::vector<uint8_t> bytes, std::string filePathHint);

  const uint8_t* getData() const { return mData; }
  size_t getSize() const { return mSize; }
  const std::string& getFilePathHint() const { return mFilePathHint; }
  // Lower-case extension of the path hint without the dot; empty when there is none.
  std::string getExtension() const;

 private:
  std::vector<uint8_t> mOwned;
  const uint8_t* mData;
  size_t mSize;
  std::string mFilePathHint;
};

using DataSourceRef = std::shared_ptr<DataSource>;

}  // namespace fw
