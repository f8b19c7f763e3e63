#pragma once
// The product picture window of the book-type conversion; a window class of
// its own with nothing beyond the image window.

#include "shared/widgets/CKD_ImageWndOrg.h"

class CQVXProductPreviewConvWnd : public CKD_ImageWndOrg {
public:
    using CKD_ImageWndOrg::CKD_ImageWndOrg;
};
