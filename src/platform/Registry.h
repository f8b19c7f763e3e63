#pragma once
// The program's registry: keys and typed values (int, string, binary) below
// one program key, kept in a profile file. A key is a section named by its
// path below the program key ("UserSetting\DocumentWnd"); key and value names
// are compared without case.
//
// Every read below reads the file afresh; readers of many values take a
// snapshot (Read).
//
// Rules the callers rely on:
// - A key exists when it or a key below it holds a value.
// - Deleting a key deletes its values and every key below it.
// - Sub-keys enumerate in the order they first appear in the file.
// - A value reads back exactly as written (blanks, quotes, "=", ";", "%",
//   backslashes, line breaks, any script). A value read as another type than
//   it was written gives the caller's default, as the system registry does.
// - Every write takes a lock file beside the
//   registry file, re-reads the file, changes it and replaces it whole, with
//   mode 0600 (it holds the stored password); so two processes writing to
//   one registry never drop each other's values.
//
// Value names may not hold "=" or a line break, nor start with "[" or ";";
// key names may not hold "]" or a line break. Writes with such names fail.

#include "platform/RegistrySnapshot.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class CProfileFile;
class CRegistryChanges;

class CRegistry {
public:
    explicit CRegistry(QString filePath);

    const QString& FilePath() const { return m_filePath; }

    // The file as it is now, for many reads at once.
    CRegistrySnapshot Read() const { return CRegistrySnapshot(m_filePath); }

    bool KeyExists(const QString& key) const;
    // The names of the keys directly below the key, in file order.
    QStringList SubKeyNames(const QString& key) const;
    bool HasValue(const QString& key, const QString& name) const;

    int GetInt(const QString& key, const QString& name, int defaultValue) const;
    QString GetString(const QString& key, const QString& name, const QString& defaultValue) const;
    // False, and `value` unchanged, when no binary value has the name.
    bool GetBinary(const QString& key, const QString& name, QByteArray& value) const;

    bool SetInt(const QString& key, const QString& name, int value);
    bool SetString(const QString& key, const QString& name, const QString& value);
    bool SetBinary(const QString& key, const QString& name, const QByteArray& value);
    // True also when the key did not exist; an empty key (the whole program
    // key) is refused.
    bool DeleteKey(const QString& key);
    // True also when the value did not exist.
    bool DeleteValue(const QString& key, const QString& name);

    // All changes in one write; false, and the file unchanged, when any
    // change is refused or the file cannot be locked, read or written.
    bool Apply(const CRegistryChanges& changes);
    // The same write made by the registry's writer thread, for values the
    // window thread should not wait for the disk to keep (a window's place
    // as it closes): writes of one file happen in the order they were asked
    // for; a read in this process sees them at once, and a write of one of
    // their keys waits for them, so no older value lands over a newer one. A
    // crash before the write leaves the file as it was; the exit waits for
    // the writes.
    void ApplyLater(const CRegistryChanges& changes);

private:
    bool ApplyNow(const CRegistryChanges& changes);

    QString m_filePath;
};

// Blocks until the writes ApplyLater was asked for of the file are done
// (at once on the writer thread itself).
void WaitForLaterRegistryWrites(const QString& filePath);
// Applies to the file's lines the writes ApplyLater was asked for and has not
// finished, in their order; false when there are none (and on the writer
// thread, which writes them). The lines are copied first when there are any.
bool AddLaterRegistryWrites(const QString& filePath, std::shared_ptr<const CProfileFile>& file);

// registry.ini in ~/.config/Talvenor/QuentarisZuzav2, or in the per-user data
// root when QVX_USER_ROOT names one (tests and separate profiles); empty when
// neither folder can be named.
QString GetRegistryFilePath();
