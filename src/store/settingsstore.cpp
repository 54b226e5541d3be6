#include "store/settingsstore.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_set>

#include "common/text.h"

namespace zorvane {
namespace {

// The file's bytes; ok is false when the file exists but cannot be read, is not a
// regular file or is larger than a settings file can be (a write must then not
// replace it with a file holding only the new key).
std::string ReadFileBytes(const std::string& path, bool* ok = nullptr) {
  if (ok) *ok = true;
  // Without O_NONBLOCK, opening a FIFO would wait for a writer forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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

struct Document {
  std::vector<Line> lines;
  bool endsWithNewline = true;
};

Document Parse(const std::string& utf8) {
  Document doc;
  size_t pos = 0;
  while (pos < utf8.size()) {
    size_t end = utf8.find('\n', pos);
    std::string raw = utf8.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? utf8.size() : end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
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

Document Load(const std::string& path, bool* ok = nullptr) {
  bool readable = true;
  if (ok) *ok = true;
  if (path.empty()) return {};
  static std::mutex mutex;
  static std::vector<ParsedFile> recent;  // the last few files, newest last
  struct stat st {};
  const bool regular = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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

// The file a write replaces: the target of a symbolic link, so the link survives.
std::string WriteTarget(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    const auto target = std::filesystem::canonical(path, ec);
    if (!ec) return target.string();
  }
  return path;
}

std::string Serialise(const Document& doc) {
  std::string out;
  for (const Line& l : doc.lines) {
    out += l.text;
    out += '\n';
  }
  return out;
}

// Index range [first, last) of the body of the first section named section;
// first = npos when absent. Keys before any section header belong to no section.
std::pair<size_t, size_t> FindSection(const Document& doc, const std::string& section) {
  for (size_t i = 0; i < doc.lines.size(); ++i) {
    if (doc.lines[i].kind == Line::kSection && EqualNoCase(doc.lines[i].name, section)) {
      size_t j = i + 1;
      while (j < doc.lines.size() && doc.lines[j].kind != Line::kSection) ++j;
      return {i + 1, j};
    }
  }
  return {std::string::npos, std::string::npos};
}

size_t FindKey(const Document& doc, std::pair<size_t, size_t> range, const std::string& key) {
  if (range.first == std::string::npos) return std::string::npos;
  for (size_t i = range.first; i < range.second; ++i) {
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
  return true;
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

std::string SettingsFileProblem(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};  // missing: a new file
  const std::string name = std::filesystem::path(path).filename().string();
  if (!S_ISREG(st.st_mode)) return name + " 不是一般檔案，未讀取也不寫入";
  if (st.st_size > kLargestSettingsFile)
    return name + " 超過 " + std::to_string(kLargestSettingsFile >> 20) + " MB，未讀取也不寫入";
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

std::string DecodeSettingsText(const std::string& bytes) {
  // A file saved as "Unicode" (UTF-16 with its byte-order mark) by a Windows editor.
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
    return ConvertToUtf8(bytes.substr(2), "UTF-16LE", nullptr, 2);
  if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
    return ConvertToUtf8(bytes.substr(2), "UTF-16BE", nullptr, 2);
  std::string s = bytes;
  if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
  // Text that is mostly not UTF-8 was written in GBK by an older Chinese-language editor.
  size_t multi = 0, bad = 0;
  CountUtf8(s, 0, s.size(), multi, bad);
  if (bad == 0) return IsValidUtf8(s) ? s : ReplaceBadUtf8(s);
  if (multi <= bad) return GbkToUtf8(s);
  // Mostly UTF-8: a line typed in GBK (a hand edit) is decoded on its own; the few
  // bad bytes of a damaged line become "?".
  std::string out;
  for (size_t pos = 0; pos < s.size();) {
    size_t end = s.find('\n', pos);
    end = end == std::string::npos ? s.size() : end + 1;
    const std::string line = s.substr(pos, end - pos);
    size_t lineMulti = 0, lineBad = 0;
    CountUtf8(s, pos, end, lineMulti, lineBad);
    if (lineBad > 0 && lineMulti <= lineBad)
      out += GbkToUtf8(line);
    else
      out += IsValidUtf8(line) ? line : ReplaceBadUtf8(line);
    pos = end;
  }
  return out;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
  std::string tmpl = path + ".tmp-XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  // mkstemp makes the file private; keep the mode of the file being replaced.
  struct stat st {};
  (void)fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
  bool ok = true;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      ok = false;
    } else {
      done += static_cast<size_t>(w);
    }
  }
  if (ok && fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(name.data(), path.c_str()) != 0) ok = false;
  if (!ok) ::unlink(name.data());
  return ok;
}

std::string SettingsStore::ReadString(const std::string& section, const std::string& key,
                                      const std::string& def) const {
  const Document doc = Load(m_path);
  const size_t i = FindKey(doc, FindSection(doc, section), key);
  return i == std::string::npos ? def : doc.lines[i].value;
}

bool SettingsStore::ValueExists(const std::string& section, const std::string& key) const {
  const Document doc = Load(m_path);
  return FindKey(doc, FindSection(doc, section), key) != std::string::npos;
}

bool SettingsStore::WriteString(const std::string& section, const std::string& key,
                                const std::string& value) {
  if (m_path.empty() || !ValidName(section, false) || !ValidName(key, true)) return false;
  bool readable = true;
  Document doc = Load(m_path, &readable);
  if (!readable) return false;
  // Stored as given (custom-species values end in a blank); read back trimmed.
  const std::string raw = OneLine(value);
  const std::string v = Trim(raw);
  Line line;
  line.kind = Line::kKey;
  line.name = key;
  line.value = v;
  line.text = key + "=" + raw;
  auto range = FindSection(doc, section);
  if (range.first == std::string::npos) {
    if (!doc.lines.empty() && !Trim(doc.lines.back().text).empty()) doc.lines.push_back(Line{});
    Line head;
    head.kind = Line::kSection;
    head.name = section;
    head.text = "[" + section + "]";
    doc.lines.push_back(head);
    doc.lines.push_back(line);
  } else {
    const size_t i = FindKey(doc, range, key);
    if (i != std::string::npos) {
      if (doc.lines[i].text == line.text) return true;
      doc.lines[i] = line;
    } else {
      // After the section's last key, before trailing blank lines.
      size_t at = range.second;
      while (at > range.first && doc.lines[at - 1].kind == Line::kOther &&
             Trim(doc.lines[at - 1].text).empty())
        --at;
      doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    }
  }
  return WriteFileAtomically(WriteTarget(m_path), Serialise(doc));
}

bool SettingsStore::DeleteKey(const std::string& section, const std::string& key) {
  bool readable = true;
  Document doc = Load(m_path, &readable);
  if (!readable) return false;
  const size_t i = FindKey(doc, FindSection(doc, section), key);
  if (i == std::string::npos) return true;
  doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(i));
  return WriteFileAtomically(WriteTarget(m_path), Serialise(doc));
}

bool SettingsStore::EraseSection(const std::string& section) {
  bool readable = true;
  Document doc = Load(m_path, &readable);
  if (!readable) return false;
  auto range = FindSection(doc, section);
  if (range.first == std::string::npos) return true;
  doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(range.first - 1),
                  doc.lines.begin() + static_cast<std::ptrdiff_t>(range.second));
  return WriteFileAtomically(WriteTarget(m_path), Serialise(doc));
}

std::vector<std::string> SettingsStore::ReadSection(const std::string& section) const {
  const Document doc = Load(m_path);
  const auto range = FindSection(doc, section);
  std::vector<std::string> keys;
  if (range.first == std::string::npos) return keys;
  std::unordered_set<std::string> seen;
  for (size_t i = range.first; i < range.second; ++i) {
    if (doc.lines[i].kind != Line::kKey) continue;
    if (seen.insert(LowerAscii(doc.lines[i].name)).second) keys.push_back(doc.lines[i].name);
  }
  return keys;
}

std::vector<std::string> SettingsStore::ReadSections() const {
  const Document doc = Load(m_path);
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  for (const Line& l : doc.lines) {
    if (l.kind == Line::kSection && seen.insert(LowerAscii(l.name)).second) out.push_back(l.name);
  }
  return out;
}

}  // namespace zorvane
