#pragma once
// Profile (INI) files with the rules the program's settings readers expect:
// section and key names are compared without case and the first match wins;
// blanks around names and values are dropped and a value wrapped in a pair of
// matching quotes loses them; a string is cut to the caller's buffer length
// (length - 1 characters, as a zero-terminated buffer would hold); an integer
// is read from the value's leading digits; an absent key gives the caller's
// default. Updating a key rewrites only that line and keeps every other line,
// comment and blank as it was; files are written with CRLF line ends.
//
// QSettings is not used for these files: it reorders keys and rewrites values.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class CProfileFile {
public:
    enum class EEncoding { Utf8, Utf8WithBom, Utf16LE, Cp932 };

    // Reads the file; a missing or unreadable file leaves an empty profile and
    // gives false. Files with a byte-order mark are read in its encoding,
    // others as UTF-8 when they are valid UTF-8 and as CP932 otherwise.
    bool Load(const QString& path);
    // The file's bytes as Load reads them.
    void SetBytes(const QByteArray& bytes);
    void SetText(QStringView text);

    // Writes to a temporary file beside the target and renames it over the
    // target, so that a failed write leaves the previous file. UTF-16 files and
    // UTF-8 files with a mark keep their encoding; everything else is UTF-8.
    bool Save(const QString& path) const;
    QString Text() const;

    bool HasKey(QStringView section, QStringView key) const;
    QString GetString(QStringView section, QStringView key, const QString& defaultValue,
                      int bufferLength) const;
    int GetInt(QStringView section, QStringView key, int defaultValue) const;
    QStringList SectionNames() const;
    QStringList KeyNames(QStringView section) const;

    // False, and nothing changed, for a name or value that would break the
    // line structure (a line break, a key holding "=" or starting with "[" or
    // ";", a section name holding "]").
    bool SetString(QStringView section, QStringView key, const QString& value);
    void RemoveKey(QStringView section, QStringView key);
    void RemoveSection(QStringView section);

private:
    struct SSectionRange {
        int header = -1; // line of the header
        int end = -1;    // one past the last line of the section
    };

    SSectionRange FindSection(QStringView section) const;
    int FindKeyLine(const SSectionRange& range, QStringView key) const;

    std::vector<QString> m_lines; // without line ends
    EEncoding m_encoding = EEncoding::Utf8;
};

// One-call forms that read the file at every call, for readers that take a
// single value. An empty or missing path gives the defaults.
QString GetPrivateProfileString(QStringView section, QStringView key, const QString& defaultValue,
                                int bufferLength, const QString& path);
int GetPrivateProfileInt(QStringView section, QStringView key, int defaultValue, const QString& path);
// Creates the file when it is missing. Calls from several threads of this
// process are serialised.
bool WritePrivateProfileString(QStringView section, QStringView key, const QString& value,
                               const QString& path);
