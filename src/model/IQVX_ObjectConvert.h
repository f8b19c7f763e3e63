#pragma once
// IQVX_ObjectConvert: the second base of the page's drawn shapes (rectangle,
// ellipse, line). It holds nothing; code that keeps shapes through it may
// delete them through it.

class IQVX_ObjectConvert {
public:
    virtual ~IQVX_ObjectConvert() = default;

protected:
    IQVX_ObjectConvert() = default;
    IQVX_ObjectConvert(const IQVX_ObjectConvert&) = default;
    IQVX_ObjectConvert& operator=(const IQVX_ObjectConvert&) = default;
};
