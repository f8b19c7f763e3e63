#pragma once
// The option values the exit writes back after a completed run. Switches
// are written as 0 or 1; the save style, the extension and large-image
// choices and the open-with warning keep their numbers. The colour-space key
// is created when missing; "ReferenceFolder" and "FolderPane" are written
// only into keys that exist.

class CRegistry;
struct TQVXOptionSetting;

void WriteExitOptions(CRegistry& registry, const TQVXOptionSetting& options, int referenceFolder);
