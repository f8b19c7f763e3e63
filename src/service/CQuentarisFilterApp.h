#pragma once
// The service program's start and run: one copy per user (a second copy ends
// at once without touching the first), then the hidden service object until
// it is told to close.

class CQuentarisFilterApp {
public:
    // Runs the program's life inside the running Qt application; the exit code.
    int InitInstance();
};
