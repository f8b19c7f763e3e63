#pragma once
// Where the pool's bottom bar keeps its thumbnail-size slider between runs
// (the per-user "Thumb_Slider_Pos" setting of the automatic layout).

class IAutoThumbSliderStore {
public:
    virtual ~IAutoThumbSliderStore() = default;
    // True with the stored position when one is stored.
    virtual bool ReadThumbSliderPos(int& pos) const = 0;
    virtual void WriteThumbSliderPos(int pos) = 0;
};
