#pragma once
// The read-only system settings file of each user-interface language:
// QVXSystem_<ID>.qvx in the program folder, a profile file read through
// platform/ProfileFile. Readers ask for the path at every read and pass it to
// GetPrivateProfileInt / GetPrivateProfileString with their own defaults; an
// empty path (no file for the language) gives those defaults.

#include <QString>

// True for a non-empty id made of letters, digits, "_" and "-" only: the only
// language ids that may become part of a file name.
bool IsPlainLanguageId(const QString& id);

// Empty when no file exists for the language, and for a language id that is
// not made of letters, digits, "_" and "-" only (the id becomes a file name).
QString GetSystemFilePath(const QString& languageId);
