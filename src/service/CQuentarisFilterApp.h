#pragma once
// The service program's start and run: one copy per user (a second copy ends
// at once without touching the first), then the hidden service object until
// it is told to close.

#include <QtGlobal>

class CQuentarisFilterApp {
public:
    // Runs the program's life inside the running Qt application; the exit
    // code. `editorProcessId`: the editor that started the service, whose
    // requests always get through (0 for none).
    int InitInstance(qint64 editorProcessId);
};
