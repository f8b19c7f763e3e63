#pragma once
// A point of the page geometry in doubles. The unit is the caller's: page units
// (1/1000 mm) for layer objects, device pixels for screen work. y grows
// downwards. A plain value: copied by assignment, nothing on the heap.

struct CKD_PointW {
    double x = 0.0;
    double y = 0.0;

    CKD_PointW() = default;
    CKD_PointW(double px, double py) : x(px), y(py) {}

    CKD_PointW operator-(const CKD_PointW& p) const { return CKD_PointW(x - p.x, y - p.y); }

    friend bool operator==(const CKD_PointW&, const CKD_PointW&) = default;
};
