#pragma once
#include <string>
#include <vector>

namespace zorvane {

/// One INI settings file (sections in square brackets, "key=value" lines).
///
/// Nothing is cached: every read parses the file afresh, so edits made by
/// another program between two operations are seen, and every write replaces
/// the file atomically (temporary file in the same directory, then rename), so
/// an interrupted write leaves the previous file whole. Files are written in
/// UTF-8; a file that is not valid UTF-8 is taken to be GBK (as older Chinese-language
/// editors wrote it) and decoded, and the next write stores it as UTF-8 (so does
/// a UTF-16 file with its byte-order mark, and a GBK line inside a UTF-8 file).
/// A missing or unreadable file reads as empty. Section and key names compare
/// without regard to ASCII case, as on Windows.
class SettingsStore {
 public:
  SettingsStore() = default;
  explicit SettingsStore(std::string path) : m_path(std::move(path)) {}

  /// Names the file; nothing is read or created until the first operation.
  void Open(std::string path) { m_path = std::move(path); }
  const std::string& Path() const { return m_path; }

  /// The value of key in section, or def when the key is absent.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def = std::string()) const;
  /// Writes the value (creating file, section or key as needed; later lines of a key that
  /// appears twice are dropped, so the value read is the value written). Line breaks in
  /// the value cannot be stored in an INI line and become blanks. Returns false
  /// when the file could not be written (the old file is then untouched) or the
  /// section or key name cannot be stored.
  bool WriteString(const std::string& section, const std::string& key, const std::string& value);
  /// Removes the key (every line of it in the section); true when the file is as wanted afterwards.
  bool DeleteKey(const std::string& section, const std::string& key);
  /// Removes a whole section with its keys.
  bool EraseSection(const std::string& section);
  /// The keys of the section in file order (duplicates listed once).
  std::vector<std::string> ReadSection(const std::string& section) const;
  /// The section names in file order.
  std::vector<std::string> ReadSections() const;
  /// Whether the key exists in the section.
  bool ValueExists(const std::string& section, const std::string& key) const;

 private:
  std::string m_path;
};

/// The largest settings file that is read: a library of hundreds of pets stays far below.
inline constexpr long long kLargestSettingsFile = 4 << 20;

/// Why the settings file at path is neither read nor written ("" when it is usable or
/// missing): not a regular file (a FIFO, a device, a directory, also behind a link),
/// larger than kLargestSettingsFile, or unreadable. Such a file reads as empty and the
/// program works on without it.
std::string SettingsFileProblem(const std::string& path);

/// The text of an INI file as UTF-8: a UTF-8 byte-order mark is dropped, UTF-16
/// with its mark is converted, text that is mostly not UTF-8 is decoded from GBK,
/// and so is a line of mostly-UTF-8 text that is mostly not (undecodable bytes become "?").
std::string DecodeSettingsText(const std::string& bytes);

/// Whether the bytes are well-formed UTF-8.
bool IsValidUtf8(const std::string& bytes);

/// Writes the bytes to path atomically: a temporary file beside it, flushed to
/// disk, then renamed over it. Returns false (and leaves path untouched) on failure.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace zorvane
