#pragma once
// The stored form of the user's service password: the Base64 text of its
// AES-128-CBC encryption (PKCS #5 padding, zero initialisation vector) of the
// password's UTF-16LE characters, under a key derived from the pass phrase.
// The form is fixed by passwords that earlier runs stored; in particular the
// key hashes only as many bytes of the pass phrase's UTF-16LE text as the
// pass phrase has characters.
//
// The pass phrase is a setting (kDefaultPassPhrase unless the user sets
// another); a changed pass phrase makes stored passwords unreadable.

#include <QString>

inline constexpr const char16_t* kDefaultPassPhrase = u"tulipHarbor";

// The stored text; empty for an empty password and on any failure.
QString EncryptStoredString(const QString& plain, const QString& passPhrase);

// The password; empty for an empty or broken stored text. A failure after the
// text was decoded writes one line naming the failed step to the standard
// error stream (never the text or the password).
QString DecryptStoredString(const QString& stored, const QString& passPhrase);
