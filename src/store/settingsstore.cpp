#include "store/settingsstore.h"

#include <fcntl.h>
#include <iconv.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "common/text.h"

namespace zorvane {
namespace {

// The file's bytes; ok is false when the file exists but cannot be read, is not a
// regular file or is larger than a settings file can be (a write must then not
// replace it with a file holding only the new key).
std::string ReadFileBytes(const std::string& path, bool* ok = nullptr) {
  if (ok) *ok = true;
  // Without O_NONBLOCK, opening a FIFO would wait for a writer forever. The path is
  // already the link's target (SettingsFileTarget): a link put there since is refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    struct stat st {};
    if (ok && ::stat(path.c_str(), &st) == 0) *ok = false;
    return {};
  }
  struct stat st {};
  bool good = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLargestSettingsFile;
  std::string bytes;
  if (good) {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t r = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) good = false;
      if (r <= 0) break;
      done += static_cast<size_t>(r);
    }
    bytes.resize(done);
  }
  ::close(fd);
  if (!good) {
    if (ok) *ok = false;
    return {};
  }
  return bytes;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// One line of the file as the store sees it.
struct Line {
  enum Kind { kOther, kSection, kKey } kind = kOther;
  std::string text;   // the line as stored
  std::string name;   // section name or key
  std::string value;  // value of a key line
};

}  // namespace

struct SettingsEdit::Document {
  std::vector<Line> lines;
};

namespace {
using Document = SettingsEdit::Document;

Document Parse(const std::string& utf8) {
  Document doc;
  size_t pos = 0;
  while (pos < utf8.size()) {
    // A line ends in LF, CR LF or a CR alone (as old Mac editors write).
    const size_t end = utf8.find_first_of("\r\n", pos);
    std::string raw = utf8.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (end == std::string::npos)
      pos = utf8.size();
    else
      pos = end + (utf8[end] == '\r' && end + 1 < utf8.size() && utf8[end + 1] == '\n' ? 2 : 1);
    Line line;
    line.text = raw;
    const std::string t = Trim(raw);
    if (!t.empty() && t.front() == '[') {
      const size_t close = t.find(']');
      if (close != std::string::npos) {
        line.kind = Line::kSection;
        line.name = Trim(std::string_view(t).substr(1, close - 1));
      }
    } else if (!t.empty() && t.front() != ';') {
      const size_t eq = t.find('=');
      if (eq != std::string::npos && eq > 0) {
        line.kind = Line::kKey;
        line.name = Trim(std::string_view(t).substr(0, eq));
        line.value = Trim(std::string_view(t).substr(eq + 1));
      }
    }
    doc.lines.push_back(std::move(line));
  }
  return doc;
}

// What tells one version of a file from another without reading it.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

// The parse of a file read lately. A command reads the same file many times (a library
// list once per pet): an unchanged file is parsed once.
struct ParsedFile {
  std::string path;
  FileStamp stamp;
  std::string bytes;
  Document doc;
};

Document Load(const std::string& linkPath, bool* ok = nullptr) {
  bool readable = true;
  if (ok) *ok = true;
  if (linkPath.empty()) return {};
  // One look at the name settles the usual cases: no file (reads as empty), or a file that
  // is no link, whose own status is the one needed below. The store is read on every
  // question the program asks it, and in the web edition each look costs far more.
  struct stat st {};
  if (::lstat(linkPath.c_str(), &st) != 0 && errno == ENOENT) return {};
  std::string path = linkPath;
  bool regular = S_ISREG(st.st_mode);
  if (S_ISLNK(st.st_mode)) {
    // A link leading out of the file's directory is not read.
    path = SettingsFileTarget(linkPath);
    if (path.empty()) {
      if (ok) *ok = false;
      return {};
    }
    regular = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }
  static std::mutex mutex;
  static std::vector<ParsedFile> recent;  // the last few files, newest last
  FileStamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
  if (regular) {
    // A stamp only vouches for a file that has not changed for a while: timestamps are
    // coarser than two quick edits of the same size.
    const bool settled = std::time(nullptr) - std::max(st.st_mtim.tv_sec, st.st_ctim.tv_sec) > 2;
    std::lock_guard<std::mutex> lock(mutex);
    for (const ParsedFile& f : recent)
      if (settled && f.path == path && f.stamp == stamp) return f.doc;
  }
  const std::string bytes = ReadFileBytes(path, &readable);
  if (ok) *ok = readable;
  if (!regular || !readable) return Parse(DecodeSettingsText(bytes));
  std::lock_guard<std::mutex> lock(mutex);
  auto it = std::find_if(recent.begin(), recent.end(), [&](const ParsedFile& f) { return f.path == path; });
  if (it != recent.end() && it->bytes == bytes) {
    it->stamp = stamp;
    return it->doc;
  }
  if (it != recent.end()) recent.erase(it);
  if (recent.size() >= 4) recent.erase(recent.begin());
  recent.push_back({path, stamp, bytes, Parse(DecodeSettingsText(bytes))});
  return recent.back().doc;
}

std::string Serialise(const Document& doc) {
  std::string out;
  for (const Line& l : doc.lines) {
    out += l.text;
    out += '\n';
  }
  return out;
}

struct SectionRange {
  size_t header = std::string::npos;  // npos: no such section
  size_t first = std::string::npos;   // body [first, last)
  size_t last = std::string::npos;
  bool found() const { return header != std::string::npos; }
};

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && EqualNoCase(text.substr(text.size() - tail.size()), tail);
}

// The first section named section. Keys before any section header belong to no
// section. When no line is that header, a line ending in it is taken for it:
// bytes damaged or pasted in front of a header must not hide the whole section.
SectionRange FindSection(const Document& doc, const std::string& section) {
  SectionRange r;
  for (size_t i = 0; i < doc.lines.size() && !r.found(); ++i)
    if (doc.lines[i].kind == Line::kSection && EqualNoCase(doc.lines[i].name, section)) r.header = i;
  if (!r.found()) {
    const std::string header = "[" + section + "]";
    for (size_t i = 0; i < doc.lines.size() && !r.found(); ++i)
      if (EndsWithNoCase(Trim(doc.lines[i].text), header)) r.header = i;
  }
  if (!r.found()) return r;
  size_t j = r.header + 1;
  while (j < doc.lines.size() && doc.lines[j].kind != Line::kSection) ++j;
  r.first = r.header + 1;
  r.last = j;
  return r;
}

size_t FindKey(const Document& doc, const SectionRange& range, const std::string& key) {
  if (!range.found()) return std::string::npos;
  for (size_t i = range.first; i < range.last; ++i) {
    if (doc.lines[i].kind == Line::kKey && EqualNoCase(doc.lines[i].name, key)) return i;
  }
  return std::string::npos;
}

// A line break inside a value would end the line and turn the rest into keys.
std::string OneLine(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

bool ValidName(const std::string& name, bool isKey) {
  const std::string t = Trim(name);
  if (t.empty() || t != name) return false;
  if (name.find_first_of("\r\n") != std::string::npos) return false;
  if (isKey && (name.find('=') != std::string::npos || name.front() == '[' || name.front() == ';'))
    return false;
  if (!isKey && name.find(']') != std::string::npos) return false;
  return IsValidUtf8(name);
}

// The bytes decoded from the given encoding; an undecodable unit becomes "?".
std::string ConvertToUtf8(const std::string& bytes, const char* from, const char* fallback = nullptr,
                          size_t unit = 1) {
  iconv_t cd = iconv_open("UTF-8", from);
  if (cd == reinterpret_cast<iconv_t>(-1) && fallback) cd = iconv_open("UTF-8", fallback);
  if (cd == reinterpret_cast<iconv_t>(-1)) return bytes;
  std::string out;
  std::vector<char> buf(bytes.size() * 4 + 16);
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* outPtr = buf.data();
    size_t outLeft = buf.size();
    const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buf.data(), static_cast<size_t>(outPtr - buf.data()));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // An undecodable unit (or a cut-off one at the end): mark it and go on.
      out += '?';
      const size_t skip = std::min(unit, inLeft);
      in += skip;
      inLeft -= skip;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

std::string GbkToUtf8(const std::string& bytes) { return ConvertToUtf8(bytes, "GB18030", "GBK"); }

}  // namespace

namespace {

// Length of the well-formed UTF-8 sequence at s[i], 0 when there is none.
size_t Utf8SequenceAt(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t len;
  unsigned int cp;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return len;
}

}  // namespace

std::string SettingsFileTarget(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string parent = fs::path(path).parent_path().string();
  const fs::path dir = fs::canonical(parent.empty() ? std::string(".") : parent, ec);
  if (ec) return {};
  // Link after link (the target may not exist yet: a new file); a loop is given up.
  fs::path p = dir / fs::path(path).filename();
  for (int hops = 0; ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode); ++hops) {
    const fs::path next = fs::read_symlink(p, ec);
    if (ec || hops >= 40) return {};
    p = next.is_absolute() ? next : p.parent_path() / next;
    p = fs::weakly_canonical(p.parent_path(), ec) / p.filename();
    if (ec) return {};
  }
  const std::string target = p.lexically_normal().string();
  const std::string inside = dir.string() == "/" ? dir.string() : dir.string() + "/";
  if (target.size() <= inside.size() || target.compare(0, inside.size(), inside) != 0) return {};
  return target;
}

std::string SettingsFileProblem(const std::string& path) {
  struct stat st {};
  const std::string name = std::filesystem::path(path).filename().string();
  const std::string outside = name + " 是連到資料目錄以外的連結，為了安全未讀取也不寫入";
  if (path.empty()) return {};
  if (::stat(path.c_str(), &st) != 0)  // missing: a new file, unless a link points away
    return SettingsFileTarget(path).empty() ? outside : std::string();
  if (!S_ISREG(st.st_mode)) return name + " 不是一般檔案，未讀取也不寫入";
  if (st.st_size > kLargestSettingsFile)
    return name + " 超過 " + std::to_string(kLargestSettingsFile >> 20) + " MB，未讀取也不寫入";
  if (SettingsFileTarget(path).empty()) return outside;
  if (::access(path.c_str(), R_OK) != 0) return name + " 無法讀取，未讀取也不寫入";
  return {};
}

bool IsValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const size_t len = Utf8SequenceAt(s, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

namespace {

// Well-formed multi-byte characters and bytes that belong to none, in s[from, to).
// A character cut off by the end of the range (a file truncated inside it) counts
// as neither, so that it never makes a line look like another encoding.
void CountUtf8(const std::string& s, size_t from, size_t to, size_t& multi, size_t& bad) {
  multi = bad = 0;
  for (size_t i = from; i < to;) {
    const size_t len = Utf8SequenceAt(s, i);
    if (len > 0 && i + len <= to) {
      multi += len > 1;
      i += len;
      continue;
    }
    size_t k = i + 1;
    while (k < to && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) ++k;
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t want = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (k == to && want > k - i) return;  // cut-off last character
    ++bad;
    ++i;
  }
}

std::string ReplaceBadUtf8(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const size_t len = Utf8SequenceAt(s, i);
    if (len == 0) {
      out += '?';
      ++i;
    } else {
      out.append(s, i, len);
      i += len;
    }
  }
  return out;
}

}  // namespace

namespace {

// Code point of the well-formed sequence of length len at s[i].
unsigned int CodePointAt(const std::string& s, size_t i, size_t len) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  unsigned int cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
  for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
  return cp;
}

bool ChineseCodePoint(unsigned int cp) {
  return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x3000 && cp <= 0x303F) ||
         (cp >= 0xFF00 && cp <= 0xFFEF);
}

// A line that is well-formed UTF-8 but was typed in GBK: two-byte GBK characters
// often happen to form two-byte UTF-8 sequences (軍 is DC 8A, 梅茲 C3 B7 C6 9D).
// Chinese in UTF-8 takes three bytes a character, so a line whose only non-ASCII
// sequences are two-byte ones and that reads as Chinese in GBK is GBK.
bool LooksLikeGbk(const std::string& line, std::string& decoded) {
  bool twoByte = false;
  for (size_t i = 0; i < line.size();) {
    const size_t len = Utf8SequenceAt(line, i);
    if (len > 2) return false;
    twoByte = twoByte || len == 2;
    i += len;
  }
  // "·" and "×" are written in UTF-8 Chinese text too ("火龍·c"): such a line is UTF-8.
  if (!twoByte || line.find("\xC2\xB7") != std::string::npos || line.find("\xC3\x97") != std::string::npos)
    return false;
  iconv_t cd = iconv_open("UTF-8", "GB18030");
  if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open("UTF-8", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::vector<char> buf(line.size() * 4 + 16);
  char* in = const_cast<char*>(line.data());
  size_t inLeft = line.size();
  char* out = buf.data();
  size_t outLeft = buf.size();
  const size_t r = iconv(cd, &in, &inLeft, &out, &outLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1) || inLeft != 0) return false;
  decoded.assign(buf.data(), static_cast<size_t>(out - buf.data()));
  for (size_t i = 0; i < decoded.size();) {
    const size_t len = Utf8SequenceAt(decoded, i);
    if (len == 0) return false;
    if (len > 1 && !ChineseCodePoint(CodePointAt(decoded, i, len))) return false;
    i += len;
  }
  return true;
}

std::string DecodeLine(const std::string& line) {
  std::string gbk;
  if (IsValidUtf8(line)) {
    if (LooksLikeGbk(line, gbk)) return gbk;
    // A UTF-8 key with a value typed in GBK.
    const size_t eq = line.find('=');
    if (eq != std::string::npos && LooksLikeGbk(line.substr(eq + 1), gbk))
      return line.substr(0, eq + 1) + gbk;
    return line;
  }
  // A UTF-8 key with a damaged value: only the value is decoded, the key stays
  // the key it is ("編號3" must not turn into another name and lose its entry).
  const size_t eq = line.find('=');
  if (eq != std::string::npos && eq > 0) {
    const std::string key = line.substr(0, eq);
    if (IsValidUtf8(key) && !LooksLikeGbk(key, gbk)) return key + "=" + DecodeLine(line.substr(eq + 1));
  }
  // Damaged bytes in front of a UTF-8 section header ("…[我的寵物庫]"): the header
  // stays as it is (read as GBK, its "[" could become the second byte of a character).
  for (size_t open = line.find('[', 1); open != std::string::npos; open = line.find('[', open + 1)) {
    const std::string rest = line.substr(open);
    const size_t close = rest.find_last_not_of(" \t\r\n");
    if (rest[close] != ']' || !IsValidUtf8(rest)) continue;
    bool wide = false;
    for (unsigned char c : rest) wide = wide || c >= 0x80;
    if (wide) return DecodeLine(line.substr(0, open)) + rest;
  }
  size_t multi = 0, bad = 0;
  CountUtf8(line, 0, line.size(), multi, bad);
  // Only a character cut off by the end of a truncated file: keep what is whole.
  if (bad == 0) return ReplaceBadUtf8(line);
  const std::string decoded = GbkToUtf8(line);
  return IsValidUtf8(decoded) ? decoded : ReplaceBadUtf8(line);
}

}  // namespace

std::string DecodeSettingsText(const std::string& bytes) {
  // A file saved as "Unicode" (UTF-16 with its byte-order mark) by a Windows editor.
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
    return ConvertToUtf8(bytes.substr(2), "UTF-16LE", nullptr, 2);
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
    return ConvertToUtf8(bytes.substr(2), "UTF-16BE", nullptr, 2);
  std::string s = bytes;
  if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
  // Each line on its own: a GBK line typed into a UTF-8 file (or a UTF-8 line
  // added to a GBK file) never changes how the other lines read.
  std::string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) {
    // LF, CR LF or a CR alone ends a line (no GBK byte is a CR or LF).
    size_t end = s.find_first_of("\r\n", pos);
    if (end == std::string::npos)
      end = s.size();
    else
      end += s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n' ? 2 : 1;
    out += DecodeLine(s.substr(pos, end - pos));
    pos = end;
  }
  return out;
}

namespace {

std::string DirectoryOf(const std::string& path) {
  const std::string parent = std::filesystem::path(path).parent_path().string();
  return parent.empty() ? std::string(".") : parent;
}

// A renamed file survives a power cut only once its directory is on disk too.
void SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  ::close(fd);
}

// An advisory lock held while it lives. The lock file is never a link (a link there is
// refused, not followed) and must be a regular file; one that cannot be written is
// locked through a read-only descriptor. Held() is false when no lock could be taken.
class FileLock {
 public:
  explicit FileLock(const std::string& path) {
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (m_fd < 0 && errno == EACCES)
      m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (m_fd < 0) return;
    struct stat st {};
    int r = ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode) ? 0 : -1;
    while (r == 0 && (r = flock(m_fd, LOCK_EX)) != 0 && errno == EINTR) r = 0;
    m_held = r == 0;
  }
  ~FileLock() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool Held() const { return m_held; }

 private:
  int m_fd = -1;
  bool m_held = false;
};

// Whether files can be made in dir (as the program runs: root may write a directory
// without write permission, no one writes on a read-only file system).
bool DirectoryWritable(const std::string& dir) { return ::access(dir.c_str(), W_OK | X_OK) == 0; }

// A process stopped by its file-size limit (ulimit -f) is killed by SIGXFSZ before it can
// say why; ignored, the write fails with EFBIG and the player is told. Only the default
// action is replaced (looked at before each write): a handler the program set stays.
void IgnoreFileSizeSignal() {
  struct sigaction old {};
  if (sigaction(SIGXFSZ, nullptr, &old) == 0 && !(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_DFL)
    signal(SIGXFSZ, SIG_IGN);
}

// A new temporary file beside path, "path.tmp-" and six letters or digits, made with
// the usual mode of a new file (0666 less the umask) and never through a link.
int MakeTemporary(const std::string& path, std::string& name) {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 rng(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
  for (int attempt = 0; attempt < 1000; ++attempt) {
    name = path + ".tmp-";
    for (int i = 0; i < 6; ++i) name += kChars[rng() % (sizeof kChars - 1)];
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A file without any write permission was made read-only on purpose (checked on
// the mode, since a program run by root may write anything).
bool ReadOnlyFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

const char* StoreErrorText(StoreError error) {
  switch (error) {
    case StoreError::kNone:
      return "";
    case StoreError::kReadOnly:
      return "檔案設為唯讀，沒有寫入";
    case StoreError::kUnreadable:
      return "檔案讀不出來，沒有寫入";
    case StoreError::kWriteFailed:
      return "寫入失敗（磁碟已滿或沒有權限），檔案未變更";
    case StoreError::kBadName:
      return "名稱無法存入設定檔，沒有寫入";
    case StoreError::kBadText:
      return "內容含有無法辨識的位元組（不是 UTF-8 文字），沒有寫入";
    case StoreError::kNoLock:
      return "無法鎖定檔案（旁邊的 .lock 不是可用的一般檔案），為免與其他程式同時寫入而遺失資料，沒有寫入";
    case StoreError::kTooLarge:
      return "寫入失敗：超過這個程式可寫的檔案大小上限（ulimit -f），檔案未變更";
    case StoreError::kLinkOutside:
      return "檔案是連到資料目錄以外的連結，為了安全沒有寫入";
  }
  return "";
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string prefix = p.filename().string() + ".tmp-";
  std::error_code ec;
  std::filesystem::directory_iterator it(DirectoryOf(path), ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
      std::error_code rm;
      std::filesystem::remove(it->path(), rm);
    }
  }
}

namespace {
void ForgetReads();
}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, int mode, StoreError* why) {
  ForgetReads();
  IgnoreFileSizeSignal();
  StoreError error = StoreError::kWriteFailed;
  const auto fail = [&](int err) {
    if (err == EFBIG) error = StoreError::kTooLarge;
  };
  std::string name;
  const int fd = MakeTemporary(path, name);
  if (fd < 0) {
    if (why) *why = error;
    return false;
  }
  // The permissions of the file being replaced (or those asked for) before any byte is written.
  struct stat st {};
  if (mode < 0 && ::stat(path.c_str(), &st) == 0) mode = static_cast<int>(st.st_mode & 07777);
  bool ok = mode < 0 || fchmod(fd, static_cast<mode_t>(mode)) == 0;
  if (!ok) fail(errno);
  size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      fail(errno);
      ok = false;
    } else {
      done += static_cast<size_t>(w);
    }
  }
  if (ok && fsync(fd) != 0) {
    fail(errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    fail(errno);
    ok = false;
  }
  if (ok && std::rename(name.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(name.c_str());
    if (why) *why = error;
    return false;
  }
  SyncDirectory(DirectoryOf(path));
  if (why) *why = StoreError::kNone;
  return true;
}

SettingsEdit::SettingsEdit() : m_doc(std::make_unique<Document>()) {}
SettingsEdit::~SettingsEdit() = default;

std::string SettingsEdit::ReadString(const std::string& section, const std::string& key,
                                     const std::string& def) const {
  const size_t i = FindKey(*m_doc, FindSection(*m_doc, section), key);
  return i == std::string::npos ? def : m_doc->lines[i].value;
}

bool SettingsEdit::ValueExists(const std::string& section, const std::string& key) const {
  return FindKey(*m_doc, FindSection(*m_doc, section), key) != std::string::npos;
}

std::vector<std::string> SettingsEdit::ReadSection(const std::string& section) const {
  const auto range = FindSection(*m_doc, section);
  std::vector<std::string> keys;
  if (!range.found()) return keys;
  std::unordered_set<std::string> seen;
  for (size_t i = range.first; i < range.last; ++i) {
    const Line& l = m_doc->lines[i];
    if (l.kind == Line::kKey && seen.insert(LowerAscii(l.name)).second) keys.push_back(l.name);
  }
  return keys;
}

bool SettingsEdit::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  if (!ValidName(section, false) || !ValidName(key, true)) {
    m_error = StoreError::kBadName;
    return false;
  }
  if (!IsValidUtf8(value)) {
    m_error = StoreError::kBadText;
    return false;
  }
  Document& doc = *m_doc;
  // Stored as given (custom-species values end in a blank); read back trimmed.
  const std::string raw = OneLine(value);
  Line line;
  line.kind = Line::kKey;
  line.name = key;
  line.value = Trim(raw);
  line.text = key + "=" + raw;
  auto range = FindSection(doc, section);
  if (!range.found()) {
    if (!doc.lines.empty() && !Trim(doc.lines.back().text).empty()) doc.lines.push_back(Line{});
    Line head;
    head.kind = Line::kSection;
    head.name = section;
    head.text = "[" + section + "]";
    doc.lines.push_back(head);
    doc.lines.push_back(line);
    m_changed = true;
    return true;
  }
  if (doc.lines[range.header].kind != Line::kSection) {
    // A header with junk in front: written back clean.
    Line& head = doc.lines[range.header];
    head.kind = Line::kSection;
    head.name = section;
    head.text = "[" + section + "]";
    m_changed = true;
  }
  const size_t i = FindKey(doc, range, key);
  if (i == std::string::npos) {
    // After the section's last key, before trailing blank lines.
    size_t at = range.last;
    while (at > range.first && doc.lines[at - 1].kind == Line::kOther && Trim(doc.lines[at - 1].text).empty())
      --at;
    doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    m_changed = true;
    return true;
  }
  if (doc.lines[i].text != line.text) {
    doc.lines[i] = line;
    m_changed = true;
  }
  // Later lines of the same key would never be read: dropped, so the file says what is read.
  for (size_t j = range.last; j-- > i + 1;) {
    if (doc.lines[j].kind == Line::kKey && EqualNoCase(doc.lines[j].name, key)) {
      doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(j));
      m_changed = true;
    }
  }
  return true;
}

void SettingsEdit::DeleteKey(const std::string& section, const std::string& key) {
  const auto range = FindSection(*m_doc, section);
  if (!range.found()) return;
  for (size_t j = range.last; j-- > range.first;) {
    if (m_doc->lines[j].kind == Line::kKey && EqualNoCase(m_doc->lines[j].name, key)) {
      m_doc->lines.erase(m_doc->lines.begin() + static_cast<std::ptrdiff_t>(j));
      m_changed = true;
    }
  }
}

void SettingsEdit::EraseSection(const std::string& section) {
  const auto range = FindSection(*m_doc, section);
  if (!range.found()) return;
  m_doc->lines.erase(m_doc->lines.begin() + static_cast<std::ptrdiff_t>(range.header),
                     m_doc->lines.begin() + static_cast<std::ptrdiff_t>(range.last));
  m_changed = true;
}

bool SettingsEdit::HasSection(const std::string& section) const {
  return FindSection(*m_doc, section).found();
}

std::vector<SettingsEdit::SectionLine> SettingsEdit::SectionLines(const std::string& section) const {
  const Document& doc = *m_doc;
  std::vector<SectionLine> out;
  const SectionRange first = FindSection(doc, section);
  if (!first.found()) return out;
  bool inside = false;
  for (size_t i = first.header; i < doc.lines.size(); ++i) {
    const Line& l = doc.lines[i];
    if (i == first.header || l.kind == Line::kSection) {
      inside = i == first.header || EqualNoCase(l.name, section);
      continue;
    }
    if (!inside) continue;
    const std::string t = Trim(l.text);
    if (l.kind == Line::kOther && (t.empty() || t.front() == ';')) continue;
    out.push_back({i, l.kind == Line::kKey, l.name, l.value, l.text});
  }
  return out;
}

bool SettingsEdit::ReplaceLine(size_t index, const std::string& key, const std::string& value) {
  if (index >= m_doc->lines.size() || !ValidName(key, true)) {
    m_error = StoreError::kBadName;
    return false;
  }
  if (!IsValidUtf8(value)) {
    m_error = StoreError::kBadText;
    return false;
  }
  Line line;
  line.kind = Line::kKey;
  line.name = key;
  line.value = Trim(OneLine(value));
  line.text = key + "=" + OneLine(value);
  if (m_doc->lines[index].text != line.text || m_doc->lines[index].kind != Line::kKey) {
    m_doc->lines[index] = std::move(line);
    m_changed = true;
  }
  return true;
}

void SettingsEdit::RemoveLine(size_t index) {
  if (index >= m_doc->lines.size()) return;
  m_doc->lines.erase(m_doc->lines.begin() + static_cast<std::ptrdiff_t>(index));
  m_changed = true;
}

bool SettingsEdit::AddLine(const std::string& section, const std::string& key, const std::string& value) {
  const SectionRange range = FindSection(*m_doc, section);
  if (!range.found()) return WriteString(section, key, value);  // a new section holding the key
  if (!ValidName(key, true)) {
    m_error = StoreError::kBadName;
    return false;
  }
  // After the section's last line, before trailing blank lines.
  size_t at = range.last;
  while (at > range.first && m_doc->lines[at - 1].kind == Line::kOther &&
         Trim(m_doc->lines[at - 1].text).empty())
    --at;
  m_doc->lines.insert(m_doc->lines.begin() + static_cast<std::ptrdiff_t>(at), Line{});
  return ReplaceLine(at, key, value);
}

namespace {
std::atomic<bool> g_allWritesInMemory{false};
}  // namespace

void SettingsStore::KeepAllWritesInMemory(bool on) { g_allWritesInMemory = on; }

SettingsStore::SettingsStore() : m_inMemory(g_allWritesInMemory) {}

SettingsStore::SettingsStore(std::string path) : m_path(std::move(path)), m_inMemory(g_allWritesInMemory) {}

namespace {
// The files read within the thread's SettingsReadScope (none outside one).
struct ReadMemo {
  std::unordered_map<std::string, SettingsEdit::Document> docs;
};
thread_local ReadMemo* g_readMemo = nullptr;

// A write may change what any later read finds.
void ForgetReads() {
  if (g_readMemo) g_readMemo->docs.clear();
}
}  // namespace

SettingsReadScope::SettingsReadScope() : m_outermost(g_readMemo == nullptr) {
  if (m_outermost) g_readMemo = new ReadMemo;
}

SettingsReadScope::~SettingsReadScope() {
  if (!m_outermost) return;
  delete g_readMemo;
  g_readMemo = nullptr;
}

SettingsEdit::Document SettingsStore::Current() const {
  if (m_memory) return *m_memory;
  if (!g_readMemo) return Load(m_path);
  const auto known = g_readMemo->docs.find(m_path);
  if (known != g_readMemo->docs.end()) return known->second;
  return g_readMemo->docs.emplace(m_path, Load(m_path)).first->second;
}

SettingsStore SettingsStore::Snapshot() const {
  SettingsStore copy(m_path);
  copy.m_inMemory = true;
  copy.m_memory = std::make_shared<const SettingsEdit::Document>(Current());
  return copy;
}

bool SettingsStore::Update(const std::function<bool(SettingsEdit&)>& change) {
  m_lastError = StoreError::kNone;
  if (m_inMemory) {
    bool readable = true;
    SettingsEdit edit;
    *edit.m_doc = m_memory ? *m_memory : Load(m_path, &readable);
    if (!readable) {
      m_lastError = StoreError::kUnreadable;
      return false;
    }
    const bool wanted = change(edit);
    if (edit.error() != StoreError::kNone) {
      m_lastError = edit.error();
      return false;
    }
    if (wanted && edit.Changed()) m_memory = std::make_shared<const Document>(std::move(*edit.m_doc));
    return true;
  }
  if (m_path.empty()) {
    m_lastError = StoreError::kWriteFailed;
    return false;
  }
  // Whatever happens below, later reads look at the file again.
  ForgetReads();
  if (m_beforeWrite) m_beforeWrite();
  // A link is followed once, to a file of the same directory; one leading elsewhere
  // (to a system file, say) is never written through.
  const std::string target = SettingsFileTarget(m_path);
  if (target.empty()) {
    m_lastError = StoreError::kLinkOutside;
    return false;
  }
  // A FIFO, a device or a directory is no settings file: no lock is made beside it.
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    m_lastError = StoreError::kUnreadable;
    return false;
  }
  // Held from reading the file to replacing it: a second writer waits and then
  // applies its change to what this one wrote. Without the lock nothing is written:
  // in a directory that cannot be written the write fails anyway (a change that
  // changes nothing still succeeds there); elsewhere the refusal says why.
  FileLock lock(target + ".lock");
  const bool writableDirectory = DirectoryWritable(DirectoryOf(target));
  if (!lock.Held() && writableDirectory) {
    m_lastError = StoreError::kNoLock;
    return false;
  }
  bool readable = true;
  SettingsEdit edit;
  *edit.m_doc = Load(target, &readable);
  if (!readable) {
    m_lastError = StoreError::kUnreadable;
    return false;
  }
  const bool wanted = change(edit);
  if (edit.error() != StoreError::kNone) {
    m_lastError = edit.error();
    return false;
  }
  if (!wanted || !edit.Changed()) return true;
  if (ReadOnlyFile(target)) {
    m_lastError = StoreError::kReadOnly;
    return false;
  }
  if (!lock.Held()) {
    m_lastError = StoreError::kWriteFailed;
    return false;
  }
  // Only a writer holding the lock makes temporary files: any found now were left by a killed one.
  RemoveStaleTemporaries(target);
  StoreError why = StoreError::kNone;
  if (!WriteFileAtomically(target, Serialise(*edit.m_doc), -1, &why)) {
    m_lastError = why;
    return false;
  }
  return true;
}

std::string SettingsStore::ReadString(const std::string& section, const std::string& key,
                                      const std::string& def) const {
  SettingsEdit view;
  *view.m_doc = Current();
  return view.ReadString(section, key, def);
}

bool SettingsStore::ValueExists(const std::string& section, const std::string& key) const {
  SettingsEdit view;
  *view.m_doc = Current();
  return view.ValueExists(section, key);
}

bool SettingsStore::WriteString(const std::string& section, const std::string& key,
                                const std::string& value) {
  return Update([&](SettingsEdit& e) { return e.WriteString(section, key, value); });
}

bool SettingsStore::DeleteKey(const std::string& section, const std::string& key) {
  return Update([&](SettingsEdit& e) {
    e.DeleteKey(section, key);
    return true;
  });
}

bool SettingsStore::EraseSection(const std::string& section) {
  return Update([&](SettingsEdit& e) {
    e.EraseSection(section);
    return true;
  });
}

std::vector<std::string> SettingsStore::ReadSection(const std::string& section) const {
  SettingsEdit view;
  *view.m_doc = Current();
  return view.ReadSection(section);
}

std::vector<SettingsEdit::SectionLine> SettingsStore::SectionLines(const std::string& section) const {
  SettingsEdit view;
  *view.m_doc = Current();
  return view.SectionLines(section);
}

std::vector<std::string> SettingsStore::ReadSections() const {
  const Document doc = Current();
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  for (const Line& l : doc.lines) {
    if (l.kind == Line::kSection && seen.insert(LowerAscii(l.name)).second) out.push_back(l.name);
  }
  return out;
}

}  // namespace zorvane
