#pragma once
// The program's own version (one four-part constant of the build) and the
// operating system's, as the text variables and the version check read them,
// and the comparison of version texts that decides upgrade steps.

#include <QString>

// "all" gives the whole version text ("2.30.1.0"); "major", "minor",
// "revision" and "build" its first to fourth part; any other part an empty
// text.
QString GetProgramVersionPart(const QString& part);

// From the kernel release: "major", "minor" and "build" its first three
// numbers in decimal, "revision" "0"; "lang" the English name of the system
// locale's language. Any other part, or a release that cannot be read, gives
// an empty text.
QString GetSystemVersionPart(const QString& part);

// Compares the numbers of both texts part by part from the first, over the
// parts that both have: the first part where `version` is lower makes it
// lower; the first where it is higher, or all compared parts equal, make it
// not lower.
bool IsVersionLower(const QString& version, const QString& reference);
