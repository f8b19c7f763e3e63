#pragma once
// Every test runs with a fresh, empty per-user data root in a temporary folder,
// so no test touches the real home folder and no test sees another's files.

#include <QString>

// Installs the gtest listener that makes and removes the root around each test.
void InstallTemporaryUserRoot();

// Makes the process fit for tests: offscreen Qt platform unless one is chosen.
void PrepareTestProcess();
