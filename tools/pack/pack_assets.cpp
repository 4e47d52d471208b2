// Packs an asset folder into one zip archive, the same bytes from the same files on every run and
// machine: entries in name order, one fixed time, plain file attributes, pictures and MP3 stored as
// they are (already compressed) and everything else deflated. Written under a temporary name and
// renamed, so a build cut short never leaves a partial archive under the archive's name.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 2000-01-01 00:00:00 UTC: DOS times start in 1980 and say nothing of zones, so the zone is fixed too.
constexpr std::time_t kFixedTime = 946684800;
constexpr zip_uint32_t kRegularFile = 0100644u << 16;

bool endsWith(const std::string& name, const std::string& tail) {
  if (name.size() < tail.size()) return false;
  std::string end = name.substr(name.size() - tail.size());
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
  return end == tail;
}

bool alreadyCompressed(const std::string& name) {
  return endsWith(name, ".png") || endsWith(name, ".jpg") || endsWith(name, ".jpeg") ||
         endsWith(name, ".mp3") || endsWith(name, ".ogg");
}

// Every file under `folder`, as '/'-separated paths relative to it, sorted.
std::vector<std::string> filesUnder(const fs::path& folder, std::error_code& error) {
  std::vector<std::string> names;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (it->is_regular_file(ignored)) names.push_back(it->path().lexically_relative(folder).generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool add(zip_t* archive, const fs::path& folder, const std::string& name) {
  zip_source_t* source = zip_source_file(archive, (folder / name).c_str(), 0, -1);
  if (!source) return false;
  const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  const auto entry = static_cast<zip_uint64_t>(index);
  return zip_set_file_compression(archive, entry, alreadyCompressed(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                  9) == 0 &&
         zip_file_set_mtime(archive, entry, kFixedTime, 0) == 0 &&
         zip_file_set_external_attributes(archive, entry, 0, ZIP_OPSYS_UNIX, kRegularFile) == 0;
}

int pack(const fs::path& folder, const fs::path& target) {
  std::error_code error;
  const std::vector<std::string> names = filesUnder(folder, error);
  if (error || names.empty()) {
    std::fprintf(stderr, "pack_assets: nothing to pack in %s%s%s\n", folder.c_str(), error ? ": " : "",
                 error ? error.message().c_str() : "");
    return 1;
  }
  const fs::path partial = target.string() + ".unfinished";
  int code = 0;
  zip_t* archive = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    zip_error_t why;
    zip_error_init_with_code(&why, code);
    std::fprintf(stderr, "pack_assets: cannot write %s: %s\n", partial.c_str(), zip_error_strerror(&why));
    zip_error_fini(&why);
    return 1;
  }
  for (const std::string& name : names) {
    if (!add(archive, folder, name)) {
      std::fprintf(stderr, "pack_assets: cannot add %s: %s\n", name.c_str(), zip_strerror(archive));
      zip_discard(archive);
      fs::remove(partial, error);
      return 1;
    }
  }
  if (zip_close(archive) != 0) {
    std::fprintf(stderr, "pack_assets: cannot write %s: %s\n", partial.c_str(), zip_strerror(archive));
    zip_discard(archive);
    fs::remove(partial, error);
    return 1;
  }
  fs::rename(partial, target, error);
  if (error) {
    std::fprintf(stderr, "pack_assets: cannot rename %s: %s\n", partial.c_str(), error.message().c_str());
    return 1;
  }
  std::printf("pack_assets: %zu files from %s into %s\n", names.size(), folder.c_str(), target.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pack_assets FOLDER ARCHIVE.zip\n");
    return 2;
  }
  setenv("TZ", "UTC0", 1);
  tzset();
  return pack(argv[1], argv[2]);
}
