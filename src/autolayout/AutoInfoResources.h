#pragma once
// The artwork of the information pane and its tabs (tab bar, add and delete
// icons) lives in this folder's static library; registered on first use.

void RegisterAutoInfoResources();
