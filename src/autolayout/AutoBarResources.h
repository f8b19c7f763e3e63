#pragma once
// The artwork of the photo pool's bars and the page bar's set-saving button
// lives in this folder's static library; registered on first use.

void RegisterAutoBarResources();
