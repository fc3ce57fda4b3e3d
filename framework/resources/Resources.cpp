/*
 * Finds an embedded resource by number and type. It wraps the resource's bytes in a DataSource
 * that views them, with the caller's path as the hint.
 */
#include "resources/Resources.h"

#include <cstdio>

namespace fw {

namespace {

std::string loadFailureText(int number, const std::string& type) {
  char text[256];
  std::snprintf(text, sizeof text, "Failed to load resource: #%d type: %s", number, type.c_str());
  return text;
}

}  // namespace

ResourceLoadExc::ResourceLoadExc(int number, const std::string& type)
    : std::runtime_error(loadFailureText(number, type)) {}

DataSourceRef loadResource(const std::string& path, int number, const std::string& type) {
  for (const ResourceEntry& entry : embeddedResources()) {
    // The first entry matching both number and type wins; the path plays no part in the search.
    if (entry.number == number && type == entry.type)
      return std::make_shared<DataSource>(entry.data, entry.size, path);
  }
  throw ResourceLoadExc(number, type);
}

}  // namespace fw
