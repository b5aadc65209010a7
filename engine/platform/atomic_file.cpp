/*
 * Replaces and reads whole files through POSIX descriptors. A write passes through a chain of
 * steps in which the first failure sets the error text and skips the later ones. The data must
 * reach the disk before the rename, or a crash could leave the real name on incomplete contents.
 */
#include "engine/platform/atomic_file.h"

#include "engine/platform/platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace hh {
namespace {

// Reads errno, so call it before any cleanup that could overwrite the value.
std::string Reason(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write may take part of the data: if 4 of 10 bytes go out, the next pass sends the other 6.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes the rename itself durable.
bool SyncDirectory(const std::filesystem::path& dir, std::string& error) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    error = Reason("cannot sync directory", dir);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, std::string& error) {
  // A bare file name has an empty parent, which cannot be opened as a directory, so "." stands in.
  std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create " + dir.string() + ": " + ec.message();
    return false;
  }
  std::filesystem::path temp = file;
  temp += ".tmp";
  // O_TRUNC clears leftovers of an interrupted write; O_NOFOLLOW makes the open fail if the
  // temporary name is a symbolic link.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = Reason("cannot create", temp);
    return false;
  }
  bool written = WriteAll(fd, data);
  if (!written) error = Reason("cannot write", temp);
  if (written && ::fsync(fd) != 0) {
    error = Reason("cannot sync", temp);
    written = false;
  }
  // Closes even after a failed write, to release the descriptor, but keeps the earlier error text.
  if (::close(fd) != 0 && written) {
    error = Reason("cannot close", temp);
    written = false;
  }
  if (written && ::rename(temp.c_str(), file.c_str()) != 0) {
    error = Reason("cannot rename onto", file);
    written = false;
  }
  if (!written) {
    ::unlink(temp.c_str());
    return false;
  }
  if (!SyncDirectory(dir, error)) return false;
  ActivePlatform().FileWritten(file);
  return true;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& data, std::string& error, size_t limit) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = Reason("cannot open", file);
    return false;
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Reason("cannot read", file);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > limit) {
      error = file.string() + " holds more than " + std::to_string(limit) + " bytes";
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  // The caller's data is assigned only here, so a failed read leaves it as it was.
  data = std::move(text);
  return true;
}

}  // namespace hh
