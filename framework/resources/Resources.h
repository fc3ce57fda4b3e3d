#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "resources/DataSource.h"

namespace fw {

// One asset compiled into the program, found by its number and type name.
struct ResourceEntry {
  int number;
  const char* type;
  const uint8_t* data;
  size_t size;
};

class ResourceLoadExc : public std::runtime_error {
 public:
  ResourceLoadExc(int number, const std::string& type);
};

// The program's embedded resources; defined by the table that the build generates.
std::span<const ResourceEntry> embeddedResources();

// Bytes of resource (number, type); the path travels with them as the file-path hint.
DataSourceRef loadResource(const std::string& path, int number, const std::string& type);

}  // namespace fw
