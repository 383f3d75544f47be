/*
 * Reads whole files below one root folder. The path's text is judged before the disk is touched,
 * and a failed check or read gives nullopt.
 */
#include "platform/assets/FolderAssetSource.h"

#include <fstream>
#include <iterator>

namespace rt {

bool FolderAssetSource::IsInside(std::string_view path) {
  if (path.empty()) return false;
  const std::filesystem::path p(path);
  if (p.has_root_path()) return false;
  // Whole parts are compared, so "a..b" passes while "a/../b" is refused even though its ".."
  // cancels out.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

std::optional<std::string> FolderAssetSource::Read(std::string_view path) const {
  if (!IsInside(path)) return std::nullopt;
  const std::filesystem::path file = root_ / path;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string FolderAssetSource::Describe(std::string_view path) const { return (root_ / path).string(); }

}  // namespace rt
