#pragma once
// The work files of a PDF run: zlib copies of the text masks and the clean-up
// of the run's work folder.

#include <QString>

// Compresses the whole file with zlib (level 6, the zlib stream format that
// /FlateDecode reads). A source that cannot be opened gives no target; a
// failed write removes the target. True when the target was written whole.
bool DeflateFile(const QString& sourcePath, const QString& targetPath);
// Compresses the file into the same path with the extension "gz" and returns
// that path.
QString CompressMaskFile(const QString& path);
// Deletes every file directly in the folder whose title contains "PDF";
// folders are passed over. True when the folder could be listed. Callers pass
// only a run's own work folder.
bool DeletePdfWorkFiles(const QString& folder);
