#include "platform/private_profile.h"

#include "platform/codepage.h"
#include "platform/durable_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcProfile, "ztx.profile")

namespace ztx {

namespace {

// Windows reads integers through a 30-character buffer, so longer texts are
// cut before the digits are taken.
constexpr int kIntBufferSize = 30;

// The blanks Windows trims: the C white space and the old end-of-file mark.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1a';
}

QByteArrayView trimmed(QByteArrayView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

// Case-folded form used as the lookup key. The second byte of a double-byte
// character may fall in the ASCII letter range; folding it would make two
// different Japanese names match, so it is copied as it is.
QByteArray folded(QByteArrayView s)
{
    QByteArray out(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (isCp932LeadByte(c) && i + 1 < s.size()) {
            out[i] = c;
            out[i + 1] = s[i + 1];
            ++i;
        } else {
            out[i] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        }
    }
    return out;
}

bool holdsLineBreak(QByteArrayView s)
{
    return s.contains('\r') || s.contains('\n') || s.contains('\0');
}

// A name can be stored when writing it and reading the file back finds it
// again: no line breaks, and for keys nothing that would make the line read
// as a section, a comment or a different key.
bool storableSection(QByteArrayView section)
{
    // A name opening with a byte-order mark would lose it when it heads the file.
    return !holdsLineBreak(section) && !section.startsWith("\xEF\xBB\xBF");
}

bool storableKey(QByteArrayView key)
{
    return !key.isEmpty() && !holdsLineBreak(key) && !key.contains('=') && key.front() != '[' && key.front() != ';';
}

// What is written after '='. Windows drops the leading blanks; a line break
// would end the line early and turn the rest into lines of their own, so the
// value stops there, which is also all Windows would read back.
QByteArray storedValue(QByteArrayView value)
{
    qsizetype begin = 0;
    while (begin < value.size() && isBlank(value[begin]))
        ++begin;
    qsizetype end = begin;
    while (end < value.size() && value[end] != '\r' && value[end] != '\n' && value[end] != '\0')
        ++end;
    return value.sliced(begin, end - begin).toByteArray();
}

QByteArray defaultForRead(QByteArrayView def, int bufferSize)
{
    qsizetype n = def.size();
    while (n > 0 && def[n - 1] == ' ')
        --n;
    if (bufferSize < 1)
        return {};
    return def.first(std::min<qsizetype>(n, bufferSize - 1)).toByteArray();
}

// The first occurrence wins: later duplicates are not indexed.
void insertFirst(QHash<QByteArray, int>& index, QByteArray&& key, int value)
{
    if (!index.contains(key))
        index.insert(std::move(key), value);
}

enum class ReadStatus
{
    Ok,
    Missing,
    Failed
};

ReadStatus readWholeFile(const QString& file, QByteArray& bytes, QString* reason = nullptr)
{
    QFile f(file);
    if (!f.exists())
        return ReadStatus::Missing;
    const auto failed = [&] {
        qCWarning(lcProfile) << "cannot read" << file << f.errorString();
        if (reason)
            *reason = f.errorString();
        return ReadStatus::Failed;
    };
    if (!f.open(QIODevice::ReadOnly))
        return failed();
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return failed();
    return ReadStatus::Ok;
}

// Whole-file replace through the durable writer, with the reason logged.
bool replaceProfileFileDurably(const QString& file, const QByteArray& bytes)
{
    QString error;
    if (writeFileDurably(file, bytes, &error))
        return true;
    qCWarning(lcProfile).noquote() << error;
    return false;
}

// One read-modify-write at a time, so two threads writing different keys of
// the same file do not lose one of the changes.
QMutex& profileMutex()
{
    static QMutex m;
    return m;
}

template <typename Change>
bool changeProfileFile(const QString& file, Change change)
{
    QMutexLocker lock(&profileMutex());
    QByteArray bytes;
    const ReadStatus status = readWholeFile(file, bytes);
    if (status == ReadStatus::Failed)
        return false; // never replace a file we could not read
    PrivateProfileFile profile = PrivateProfileFile::fromBytes(bytes);
    switch (change(profile)) {
    case PrivateProfileFile::SetResult::Invalid: return false;
    case PrivateProfileFile::SetResult::Unchanged: return true;
    case PrivateProfileFile::SetResult::Changed: break;
    }
    return profile.save(file);
}

} // namespace

QByteArray profileValueForRead(QByteArrayView rawValue, int bufferSize)
{
    if (bufferSize < 1)
        return {};
    QByteArrayView v = rawValue;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    return v.first(std::min<qsizetype>(v.size(), bufferSize - 1)).toByteArray();
}

int profileValueToInt(QByteArrayView rawValue)
{
    const QByteArray text = profileValueForRead(rawValue, kIntBufferSize);
    qsizetype i = 0;
    // Windows skips every control character and blank before the number.
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // An unsigned 32-bit accumulator that wraps, as Windows' does.
    std::uint32_t n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = n * 10u + std::uint32_t(text[i] - '0');
    if (negative)
        n = 0u - n;
    return static_cast<int>(n);
}

PrivateProfileFile PrivateProfileFile::load(const QString& file)
{
    QByteArray bytes;
    readWholeFile(file, bytes);
    return fromBytes(bytes);
}

std::optional<PrivateProfileFile> PrivateProfileFile::loadForChange(const QString& file, QString* error)
{
    QByteArray bytes;
    QString reason;
    if (readWholeFile(file, bytes, &reason) == ReadStatus::Failed) {
        if (error)
            *error = QStringLiteral("Cannot read \"%1\": %2").arg(QDir::toNativeSeparators(file), reason);
        return std::nullopt;
    }
    return fromBytes(bytes);
}

PrivateProfileFile PrivateProfileFile::fromBytes(QByteArrayView bytes)
{
    PrivateProfileFile p;
    p.parse(bytes);
    return p;
}

void PrivateProfileFile::parse(QByteArrayView bytes)
{
    lines_.clear();
    lines_.reserve(bytes.count('\n') + 1);
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype eol = bytes.indexOf('\n', pos);
        const qsizetype next = eol < 0 ? bytes.size() : eol + 1;
        if (eol < 0)
            eol = bytes.size();
        QByteArrayView text = bytes.sliced(pos, eol - pos);
        if (text.endsWith('\r'))
            text.chop(1);

        Line line;
        line.text = text.toByteArray();
        QByteArrayView body = text;
        if (pos == 0 && body.startsWith("\xEF\xBB\xBF"))
            body = body.sliced(3);
        body = trimmed(body);
        if (body.startsWith('[') && body.lastIndexOf(']') > 0) {
            line.kind = Line::Section;
            line.name = trimmed(body.sliced(1, body.lastIndexOf(']') - 1)).toByteArray();
        } else if (!body.startsWith(';')) {
            const qsizetype eq = body.indexOf('=');
            if (eq > 0) {
                line.kind = Line::Key;
                line.name = trimmed(body.first(eq)).toByteArray();
                line.value = trimmed(body.sliced(eq + 1)).toByteArray();
            }
        }
        lines_.push_back(std::move(line));
        pos = next;
    }
    reindex();
}

void PrivateProfileFile::reindex()
{
    sections_.clear();
    sectionIndex_.clear();
    for (int i = 0; i < int(lines_.size()); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Line::Section) {
            if (!sections_.empty())
                sections_.back().end = i;
            insertFirst(sectionIndex_, folded(line.name), int(sections_.size()));
            sections_.push_back(SectionSpan{i, int(lines_.size()), {}});
        } else if (line.kind == Line::Key && !sections_.empty()) {
            // Keys before the first section belong to no section and stay unreachable.
            insertFirst(sections_.back().keyLines, folded(line.name), i);
        }
    }
}

const PrivateProfileFile::SectionSpan* PrivateProfileFile::findSection(QByteArrayView section) const
{
    const auto it = sectionIndex_.constFind(folded(trimmed(section)));
    return it == sectionIndex_.cend() ? nullptr : &sections_[*it];
}

const QByteArray* PrivateProfileFile::findValue(QByteArrayView section, QByteArrayView key) const
{
    const SectionSpan* span = findSection(section);
    if (!span)
        return nullptr;
    const auto it = span->keyLines.constFind(folded(trimmed(key)));
    return it == span->keyLines.cend() ? nullptr : &lines_[*it].value;
}

QByteArray PrivateProfileFile::getString(QByteArrayView section, QByteArrayView key, QByteArrayView def,
                                         int bufferSize) const
{
    const QByteArray* value = findValue(section, key);
    return value ? profileValueForRead(*value, bufferSize) : defaultForRead(def, bufferSize);
}

int PrivateProfileFile::getInt(QByteArrayView section, QByteArrayView key, int def) const
{
    const QByteArray* value = findValue(section, key);
    // An empty value reads as the default, as on Windows.
    if (!value || profileValueForRead(*value, kIntBufferSize).isEmpty())
        return def;
    return profileValueToInt(*value);
}

bool PrivateProfileFile::hasKey(QByteArrayView section, QByteArrayView key) const
{
    return findValue(section, key) != nullptr;
}

bool PrivateProfileFile::hasSection(QByteArrayView section) const
{
    return findSection(section) != nullptr;
}

std::vector<QByteArray> PrivateProfileFile::keys(QByteArrayView section) const
{
    std::vector<QByteArray> out;
    const SectionSpan* span = findSection(section);
    if (!span)
        return out;
    for (int i = span->header + 1; i < span->end; ++i) {
        const Line& line = lines_[i];
        if (line.kind == Line::Key && span->keyLines.value(folded(line.name), -1) == i)
            out.push_back(line.name);
    }
    return out;
}

PrivateProfileFile::Line PrivateProfileFile::keyLine(QByteArrayView name, QByteArrayView value)
{
    Line line;
    line.kind = Line::Key;
    line.name = name.toByteArray();
    const QByteArray stored = storedValue(value);
    line.value = trimmed(stored).toByteArray();
    line.text = line.name + '=' + stored;
    return line;
}

void PrivateProfileFile::setString(QByteArrayView section, QByteArrayView key, std::optional<QByteArrayView> value)
{
    trySetString(section, key, value);
}

PrivateProfileFile::SetResult PrivateProfileFile::trySetString(QByteArrayView section, QByteArrayView key,
                                                               std::optional<QByteArrayView> value)
{
    const QByteArrayView sectionName = trimmed(section);
    const QByteArrayView keyName = trimmed(key);
    if (!storableSection(sectionName) || !storableKey(keyName))
        return SetResult::Invalid;

    const SectionSpan* span = findSection(sectionName);
    if (!span) {
        if (!value)
            return SetResult::Unchanged;
        Line header;
        header.kind = Line::Section;
        header.name = sectionName.toByteArray();
        header.text = '[' + header.name + ']';
        lines_.push_back(std::move(header));
        lines_.push_back(keyLine(keyName, *value));
        reindex();
        return SetResult::Changed;
    }

    const auto it = span->keyLines.constFind(folded(keyName));
    if (it != span->keyLines.cend()) {
        Line& line = lines_[*it];
        if (!value) {
            // Every copy of the key in the section goes, so that a deleted key
            // reads as missing rather than as a duplicate further down.
            const QByteArray foldedKey = folded(keyName);
            const auto first = lines_.begin() + span->header + 1;
            const auto last = lines_.begin() + span->end;
            lines_.erase(
                std::remove_if(first, last,
                               [&](const Line& l) { return l.kind == Line::Key && folded(l.name) == foldedKey; }),
                last);
        } else {
            Line changed = keyLine(line.name, *value);
            // Same value as read back: leave the line (and the file) alone.
            if (changed.value == line.value)
                return SetResult::Unchanged;
            line = std::move(changed);
        }
        reindex();
        return SetResult::Changed;
    }

    if (!value)
        return SetResult::Unchanged;
    // New keys go after the last non-blank line of the section, so the blank
    // line that separates it from the next section stays where it is.
    int at = span->end;
    while (at > span->header + 1 && trimmed(lines_[at - 1].text).isEmpty())
        --at;
    lines_.insert(lines_.begin() + at, keyLine(keyName, *value));
    reindex();
    return SetResult::Changed;
}

void PrivateProfileFile::setStrings(QByteArrayView section,
                                    const std::vector<std::pair<QByteArray, QByteArray>>& values)
{
    const QByteArrayView sectionName = trimmed(section);
    if (!storableSection(sectionName))
        return;
    const SectionSpan* span = findSection(sectionName);
    // Keys the section does not have yet, in their order, by folded name.
    std::vector<Line> added;
    QHash<QByteArray, int> addedIndex;
    for (const auto& [key, value] : values) {
        const QByteArrayView keyName = trimmed(key);
        if (!storableKey(keyName))
            continue;
        const QByteArray foldedKey = folded(keyName);
        if (span) {
            const auto it = span->keyLines.constFind(foldedKey);
            if (it != span->keyLines.cend()) {
                // Same line, same place: no index changes.
                Line changed = keyLine(lines_[*it].name, value);
                if (changed.value != lines_[*it].value)
                    lines_[*it] = std::move(changed);
                continue;
            }
        }
        const auto again = addedIndex.constFind(foldedKey);
        if (again != addedIndex.cend()) {
            added[size_t(*again)] = keyLine(added[size_t(*again)].name, value);
            continue;
        }
        addedIndex.insert(foldedKey, int(added.size()));
        added.push_back(keyLine(keyName, value));
    }
    if (added.empty())
        return;
    if (!span) {
        Line header;
        header.kind = Line::Section;
        header.name = sectionName.toByteArray();
        header.text = '[' + header.name + ']';
        lines_.push_back(std::move(header));
        lines_.insert(lines_.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    } else {
        int at = span->end;
        while (at > span->header + 1 && trimmed(lines_[at - 1].text).isEmpty())
            --at;
        lines_.insert(lines_.begin() + at, std::make_move_iterator(added.begin()),
                      std::make_move_iterator(added.end()));
    }
    reindex();
}

bool PrivateProfileFile::removeSection(QByteArrayView section)
{
    const SectionSpan* span = findSection(section);
    if (!span)
        return false;
    lines_.erase(lines_.begin() + span->header, lines_.begin() + span->end);
    reindex();
    return true;
}

QByteArray PrivateProfileFile::toBytes() const
{
    qsizetype size = 0;
    for (const Line& line : lines_)
        size += line.text.size() + 2;
    QByteArray out;
    out.reserve(size);
    for (const Line& line : lines_) {
        out += line.text;
        out += "\r\n";
    }
    return out;
}

bool changePrivateProfileFile(const QString& file, const std::function<void(PrivateProfileFile&)>& change,
                              QString* error)
{
    std::optional<PrivateProfileFile> ini = PrivateProfileFile::loadForChange(file, error);
    if (!ini)
        return false;
    change(*ini);
    return writeFileDurably(file, ini->toBytes(), error);
}

bool PrivateProfileFile::save(const QString& file) const
{
    return replaceProfileFileDurably(file, toBytes());
}

QByteArray GetPrivateProfileString(QByteArrayView section, QByteArrayView key, QByteArrayView defaultValue,
                                   int bufferSize, const QString& file)
{
    return PrivateProfileFile::load(file).getString(section, key, defaultValue, bufferSize);
}

int GetPrivateProfileInt(QByteArrayView section, QByteArrayView key, int defaultValue, const QString& file)
{
    return PrivateProfileFile::load(file).getInt(section, key, defaultValue);
}

bool WritePrivateProfileString(QByteArrayView section, QByteArrayView key, std::optional<QByteArrayView> value,
                               const QString& file)
{
    return changeProfileFile(file, [&](PrivateProfileFile& p) { return p.trySetString(section, key, value); });
}

bool WritePrivateProfileStrings(QByteArrayView section, const std::vector<std::pair<QByteArray, QByteArray>>& values,
                                const QString& file)
{
    bool stored = true;
    const bool written = changeProfileFile(file, [&](PrivateProfileFile& p) {
        bool changed = false;
        for (const auto& [key, value] : values) {
            const PrivateProfileFile::SetResult r = p.trySetString(section, key, QByteArrayView(value));
            changed = changed || r == PrivateProfileFile::SetResult::Changed;
            stored = stored && r != PrivateProfileFile::SetResult::Invalid;
        }
        return changed ? PrivateProfileFile::SetResult::Changed : PrivateProfileFile::SetResult::Unchanged;
    });
    return written && stored;
}

bool DeletePrivateProfileSection(QByteArrayView section, const QString& file)
{
    return changeProfileFile(file, [&](PrivateProfileFile& p) {
        if (!storableSection(trimmed(section)))
            return PrivateProfileFile::SetResult::Invalid;
        return p.removeSection(section) ? PrivateProfileFile::SetResult::Changed
                                        : PrivateProfileFile::SetResult::Unchanged;
    });
}

} // namespace ztx
