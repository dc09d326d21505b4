// The private-profile engine: INI files read and written key by key with the
// Windows semantics the settings files were made with.
//
// Texts are bytes (code page 932 as stored); nothing is decoded, so a second
// byte of 0x5C is just a byte, never an escape, and case folding leaves the
// second byte of a double-byte character alone.
//
// Reading: sections and keys match without regard to ASCII case, the first
// occurrence of a section and of a key wins, blanks around '=' and around the
// value are ignored, one pair of surrounding quotes is stripped, and a missing
// file, section or key gives the default. Lines that are neither a section, a
// key nor a comment are kept and skipped.
//
// Writing changes one key and keeps every other line, comment and the order;
// a new key goes to the end of its section (before its trailing blank lines),
// a new section to the end of the file. Lines end in CR LF when written. The
// file is replaced as a whole (temporary file, sync, rename, folder sync); a
// failed write returns false and leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace ztx {

// Result truncated to bufferSize-1 bytes (the caller's field size); a
// bufferSize below 1 gives an empty text. Trailing blanks of the default are
// dropped, as Windows does.
QByteArray GetPrivateProfileString(QByteArrayView section, QByteArrayView key, QByteArrayView defaultValue,
                                   int bufferSize, const QString& file);
// Optional blanks, optional sign, then the leading decimal digits ("12abc" is
// 12, "abc" is 0, no hex); the default when the key or section is missing or
// the value is empty.
int GetPrivateProfileInt(QByteArrayView section, QByteArrayView key, int defaultValue, const QString& file);
// value == std::nullopt deletes the key. Returns false when the file could not
// be written (the caller reports it) or the key cannot be stored (empty, or
// holding '=' or a line break).
bool WritePrivateProfileString(QByteArrayView section, QByteArrayView key, std::optional<QByteArrayView> value,
                               const QString& file);
// Many keys of one section, each as WritePrivateProfileString would write
// it, with one read of the file and at most one write (none when no value
// changes). False when the file could not be written or a key cannot be
// stored (the others are written all the same).
bool WritePrivateProfileStrings(QByteArrayView section, const std::vector<std::pair<QByteArray, QByteArray>>& values,
                                const QString& file);
// Removes the first section of that name with all its lines. A missing
// section leaves the file alone and is not a failure.
bool DeletePrivateProfileSection(QByteArrayView section, const QString& file);

// A parsed snapshot with the same semantics, for reading many keys without
// re-reading the file (start-up reads hundreds).
class PrivateProfileFile
{
public:
    PrivateProfileFile() = default;

    static PrivateProfileFile load(const QString& file); // missing or unreadable file -> empty
    // For a read-modify-write of many keys: a missing file is empty, but a
    // file that exists and cannot be read gives nothing (and the reason), so
    // that it is never replaced by the few keys the caller writes.
    static std::optional<PrivateProfileFile> loadForChange(const QString& file, QString* error = nullptr);
    static PrivateProfileFile fromBytes(QByteArrayView bytes);

    QByteArray getString(QByteArrayView section, QByteArrayView key, QByteArrayView def, int bufferSize = 65536) const;
    int getInt(QByteArrayView section, QByteArrayView key, int def) const;
    bool hasKey(QByteArrayView section, QByteArrayView key) const;
    bool hasSection(QByteArrayView section) const;
    // Key names of the first section of that name, in file order, first
    // occurrence only, as spelt in the file.
    std::vector<QByteArray> keys(QByteArrayView section) const;

    // In memory. A key that cannot be stored (see WritePrivateProfileString)
    // is ignored; use trySetString to learn about it.
    void setString(QByteArrayView section, QByteArrayView key, std::optional<QByteArrayView> value);
    enum class SetResult
    {
        Changed,
        Unchanged,
        Invalid
    };
    SetResult trySetString(QByteArrayView section, QByteArrayView key, std::optional<QByteArrayView> value);
    // Many keys of one section at once, in order: the file reads as if each
    // had been set by setString, but the index is rebuilt once (a profile
    // section has hundreds of keys).
    void setStrings(QByteArrayView section, const std::vector<std::pair<QByteArray, QByteArray>>& values);
    // Returns false when there was no such section.
    bool removeSection(QByteArrayView section);

    QByteArray toBytes() const;           // CR LF lines, other lines kept in order
    bool save(const QString& file) const; // durable whole-file replace

private:
    struct Line
    {
        enum Kind
        {
            Other,
            Section,
            Key
        };
        QByteArray text;  // the line as read, without its line end
        QByteArray name;  // trimmed section name or key name
        QByteArray value; // trimmed raw value of a key line
        Kind kind = Other;
    };
    struct SectionSpan
    {
        int header = 0;                  // line index of "[name]"
        int end = 0;                     // one past its last line
        QHash<QByteArray, int> keyLines; // folded key -> first line
    };

    static Line keyLine(QByteArrayView name, QByteArrayView value);
    void parse(QByteArrayView bytes);
    void reindex();
    const SectionSpan* findSection(QByteArrayView section) const;
    const QByteArray* findValue(QByteArrayView section, QByteArrayView key) const;

    std::vector<Line> lines_;
    std::vector<SectionSpan> sections_;
    QHash<QByteArray, int> sectionIndex_; // folded name -> first section
};

// A read-modify-write of a whole settings file: the keys `change` sets go
// into the file as it is (a missing file is empty), and the file is replaced
// durably. False with the reason when it cannot be read or written; a file
// that exists and cannot be read is never replaced.
bool changePrivateProfileFile(const QString& file, const std::function<void(PrivateProfileFile&)>& change,
                              QString* error = nullptr);

// The value rules shared by the free functions and the snapshot, for callers
// that hold a raw (trimmed) value: strip one pair of surrounding quotes, then
// truncate; and the integer reading (empty text gives 0 here).
QByteArray profileValueForRead(QByteArrayView rawValue, int bufferSize);
int profileValueToInt(QByteArrayView rawValue);

} // namespace ztx
