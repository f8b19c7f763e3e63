#pragma once
// The lock rule of page objects, shared by group frames and the selection
// transforms.

class CKD_LayerObjBase;

// Locked objects, and description objects unless templates are being edited,
// are not moved, resized or turned and stay out of their group's frame.
// Objects of a kind without a lock count as unlocked.
bool IsObjectLocked(const CKD_LayerObjBase& object);
