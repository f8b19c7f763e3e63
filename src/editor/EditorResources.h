#pragma once
// The editor's compiled-in resources (toolbar, icons) are registered once,
// before the first window of the editor loads one of them.

void InitEditorResources();
