#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zorvane {

/// Why a write left the file as it was.
enum class StoreError {
  kNone,         ///< written (or nothing needed writing)
  kReadOnly,     ///< the player made the file read-only
  kUnreadable,   ///< the file exists but cannot be read: replacing it would lose it
  kWriteFailed,  ///< disk full, no permission, no such directory
  kBadName,      ///< the section or key name cannot be stored in an INI line
  kBadText,      ///< the value is not UTF-8 text
  kNoLock,       ///< the lock beside the file cannot be taken (another program could write at once)
  kTooLarge,     ///< stopped by the file-size limit of the process (ulimit -f)
  kLinkOutside,  ///< the file is a link to a place outside its own directory
};

/// A short reason for the status line or stderr ("" for kNone).
const char* StoreErrorText(StoreError error);

/// The file's contents held in memory while a SettingsStore::Update runs. Reads
/// see the changes made so far; nothing reaches the disk until the update ends.
class SettingsEdit {
 public:
  SettingsEdit();
  ~SettingsEdit();
  SettingsEdit(const SettingsEdit&) = delete;
  SettingsEdit& operator=(const SettingsEdit&) = delete;

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def = std::string()) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  std::vector<std::string> ReadSection(const std::string& section) const;
  /// Sets the value (the first line of the key; later lines of the same key are
  /// dropped, so the value read is the value kept). Refused with the reason in
  /// error() when a name cannot be stored or the value is not UTF-8.
  bool WriteString(const std::string& section, const std::string& key, const std::string& value);
  /// Removes every line of the key.
  void DeleteKey(const std::string& section, const std::string& key);
  void EraseSection(const std::string& section);
  /// Whether a section of that name is in the file (with or without keys).
  bool HasSection(const std::string& section) const;

  /// One line of a section as stored, for callers that must tell repeated keys apart.
  struct SectionLine {
    size_t index = 0;    ///< position in the file, 0-based (line number - 1)
    bool isKey = false;  ///< a "key=value" line (else a line that is neither key, blank nor comment)
    std::string key, value, text;
  };
  /// The key lines and unreadable lines of every section of that name, in file order, a
  /// repeated key as often as it appears. Blank and comment lines are left out.
  std::vector<SectionLine> SectionLines(const std::string& section) const;
  /// Replaces the line at index by key=value; nothing else of the file changes.
  bool ReplaceLine(size_t index, const std::string& key, const std::string& value);
  /// Removes the line at index (the lines after it move up by one).
  void RemoveLine(size_t index);
  /// Adds key=value at the end of the section (made when missing), whatever keys it holds.
  bool AddLine(const std::string& section, const std::string& key, const std::string& value);

  bool Changed() const { return m_changed; }
  StoreError error() const { return m_error; }

  struct Document;  ///< the parsed lines (private to the store's implementation)

 private:
  friend class SettingsStore;
  std::unique_ptr<Document> m_doc;
  bool m_changed = false;
  StoreError m_error = StoreError::kNone;
};

/// One INI settings file (sections in square brackets, "key=value" lines).
///
/// Nothing is cached: every read parses the file afresh, so edits made by
/// another program between two operations are seen. Every write runs under an
/// advisory lock (the file name with ".lock" beside it) held from reading the
/// file to replacing it, so two programs writing at once both keep their
/// changes; the file is replaced atomically (temporary file in the same
/// directory, flushed, renamed, directory flushed), so an interrupted write
/// leaves the previous file whole. Temporary files a killed writer left behind
/// are removed by the next write. A file the player made read-only is never
/// replaced, and no write goes ahead without the lock. A symbolic link is followed
/// once, and only to a file in the same directory (or below it); a link leading
/// elsewhere is neither read nor written. A file is written with the permissions of
/// the file it replaces. The line ends may be LF, CR LF or CR alone. Files are written in UTF-8; each line
/// that is not UTF-8 is taken to be GBK (as older Chinese-language editors wrote it) and decoded, and the
/// next write stores it as UTF-8 (so does a UTF-16 file with its byte-order
/// mark). A missing or unreadable file reads as empty. Section and key names
/// compare without regard to ASCII case, as on Windows. When a key appears twice
/// in a section, its first line is the one read, written and deleted (a write
/// or delete drops the later ones).
class SettingsStore {
 public:
  SettingsStore();
  explicit SettingsStore(std::string path);

  /// Names the file; nothing is read or created until the first operation.
  void Open(std::string path) { m_path = std::move(path); }
  const std::string& Path() const { return m_path; }

  /// Called before each write, outside the lock (the data directory's daily copy).
  void SetBeforeWrite(std::function<void()> hook) { m_beforeWrite = std::move(hook); }

  /// Read-only use (a command that only reads): writes change a copy of the file held
  /// by this store, which its later reads see, and nothing reaches the disk (no file,
  /// lock, temporary file or daily copy is made).
  void KeepWritesInMemory(bool on = true) { m_inMemory = on; }
  bool WritesKeptInMemory() const { return m_inMemory; }
  /// The mode of every store constructed afterwards in this process (a command line run
  /// of a command that only reads sets it once at its start).
  static void KeepAllWritesInMemory(bool on);

  /// The file as it is now, held in memory: a store whose reads all see this one reading of
  /// the file and whose writes stay in memory. For a run of questions asked at once.
  SettingsStore Snapshot() const;

  /// The value of key in section, or def when the key is absent.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def = std::string()) const;
  /// Writes the value (creating file, section or key as needed; later lines of a key that
  /// appears twice are dropped, so the value read is the value written). Line breaks in
  /// the value cannot be stored in an INI line and become blanks. Returns false
  /// when nothing was written (LastError() says why; the old file is untouched).
  bool WriteString(const std::string& section, const std::string& key, const std::string& value);
  /// Removes the key; true when the file is as wanted afterwards.
  bool DeleteKey(const std::string& section, const std::string& key);
  /// Removes a whole section with its keys.
  bool EraseSection(const std::string& section);
  /// Reads the file under the lock, lets change edit it and writes it once when
  /// it changed and change returned true. False (with LastError()) when the file
  /// could not be read or written, or an edit was refused; the file is then as it was.
  bool Update(const std::function<bool(SettingsEdit&)>& change);
  /// The keys of the section in file order (duplicates listed once).
  std::vector<std::string> ReadSection(const std::string& section) const;
  /// The section names in file order.
  std::vector<std::string> ReadSections() const;
  /// SettingsEdit::SectionLines of the file as it is now.
  std::vector<SettingsEdit::SectionLine> SectionLines(const std::string& section) const;
  /// Whether the key exists in the section.
  bool ValueExists(const std::string& section, const std::string& key) const;
  /// Why the last write left the file as it was.
  StoreError LastError() const { return m_lastError; }

 private:
  /// The file's lines as the next read sees them (the copy in memory when there is one).
  SettingsEdit::Document Current() const;

  std::string m_path;
  std::function<void()> m_beforeWrite;
  StoreError m_lastError = StoreError::kNone;
  bool m_inMemory = false;
  std::shared_ptr<const SettingsEdit::Document> m_memory;
};

/// While one lives on this thread, each settings file is read once: later reads see what
/// that reading found, until this program writes a settings file. One request of the command
/// line or the web edition thus sees one state of its files, and does not look at them again
/// for every question it asks (in the web edition each look is dear). Scopes may nest; the
/// outermost one counts.
class SettingsReadScope {
 public:
  SettingsReadScope();
  ~SettingsReadScope();
  SettingsReadScope(const SettingsReadScope&) = delete;
  SettingsReadScope& operator=(const SettingsReadScope&) = delete;

 private:
  bool m_outermost;
};

/// The largest settings file that is read: a library of hundreds of pets stays far below.
inline constexpr long long kLargestSettingsFile = 4 << 20;

/// Why the settings file at path is neither read nor written ("" when it is usable or
/// missing): not a regular file (a FIFO, a device, a directory, also behind a link),
/// larger than kLargestSettingsFile, a link to a place outside its directory, or unreadable. Such a file
/// reads as empty and the program works on without it.
std::string SettingsFileProblem(const std::string& path);

/// The text of an INI file as UTF-8: a UTF-8 byte-order mark is dropped, UTF-16
/// with its mark is converted, and each line is decoded on its own: a line that is
/// UTF-8 stays as it is, a line that is not is decoded from GBK (undecodable bytes
/// become "?"). A UTF-8-valid line of two-byte sequences only that reads as Chinese
/// in GBK (軍, 使魔, 梅茲) is GBK too: Chinese in UTF-8 takes three bytes a character.
std::string DecodeSettingsText(const std::string& bytes);

/// Whether the bytes are well-formed UTF-8.
bool IsValidUtf8(const std::string& bytes);

/// Writes the bytes to path atomically: a temporary file beside it, flushed to
/// disk, then renamed over it and the directory flushed. The file gets mode (when
/// >= 0), else the mode of the file it replaces, else the usual mode of a new file
/// (0666 less the umask). Returns false (and leaves path untouched) on failure, with
/// the reason in *why (kTooLarge for the file-size limit, else kWriteFailed).
bool WriteFileAtomically(const std::string& path, const std::string& bytes, int mode = -1,
                         StoreError* why = nullptr);

/// Where a write of the file at path goes: path itself, or the target of a symbolic link
/// when that lies in path's directory (or below it). "" when the link leads elsewhere.
std::string SettingsFileTarget(const std::string& path);

/// Removes the temporary files WriteFileAtomically left beside path when it was killed.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace zorvane
