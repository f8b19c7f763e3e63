#pragma once
// The artwork of the organizer's bars lives in this library; the bars
// register it before they load their icons.

void RegisterOrgBarResources();
