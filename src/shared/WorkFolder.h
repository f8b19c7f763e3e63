#pragma once
// The per-user work folder (folder id 6), where the editor keeps its working
// copy and the text-render service writes its masks. The service links only
// this library, so the folder's name lives here for both programs.

#include <QString>

inline constexpr const char* kWorkFolderName = "Cache";

// The work folder below the per-user root; empty when there is no root.
QString GetWorkFolderPath();
