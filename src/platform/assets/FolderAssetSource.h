#pragma once

#include <filesystem>

#include "platform/assets/AssetSource.h"

namespace rt {

/// Assets as files under one folder. Only paths inside the folder are read: an absolute
/// path or one with a ".." part reads as missing, so a name taken from a data file cannot
/// reach other files of the machine.
class FolderAssetSource : public AssetSource {
 public:
  explicit FolderAssetSource(std::filesystem::path root) : root_(std::move(root)) {}

  std::optional<std::string> Read(std::string_view path) const override;
  std::string Describe(std::string_view path) const override;
  const std::filesystem::path& root() const { return root_; }

  /// Whether `path` stays inside the folder (relative, no "..", not empty).
  static bool IsInside(std::string_view path);

 private:
  std::filesystem::path root_;
};

}  // namespace rt
