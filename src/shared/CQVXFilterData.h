#pragma once
// CQVXFilterData: the colour tone of one image box: the general adjustment
// values plus the editor's switches (applied or not, toning in one colour) and
// the channel mixer. An image box owns at most one, through std::unique_ptr.
//
// It lives beside its base in the shared library because the image-kit bridge
// (program foundation) reads it as well as the page model, the page-data
// files, the effect dialogs and the page editor; every one of them can reach
// this layer.

#include "shared/CKD_FilterData.h"
#include "shared/TQVXChannelMix.h"

class CQVXFilterData : public CKD_FilterData {
public:
    CQVXFilterData() = default;
    ~CQVXFilterData() override = default;

    using CKD_FilterData::CopyFrom;
    // The base values, then the switches and the whole channel mix.
    virtual void CopyFrom(const CQVXFilterData* source);
    std::unique_ptr<CKD_FilterData> Clone() const override;
    void Init() override;
    // False while not enabled; else true when any adjustment is set, the gamma
    // counts, toning or monochrome is on, or the red, green or blue mixer row
    // differs from neutral. The gray row alone changes nothing.
    bool IsActive() const override;

    BOOL enabled = 0;
    // Tone the image in one colour (hue, saturation, luminance) instead of adjusting those.
    BOOL toning = 0;
    TQVXChannelMix channelMix;
};
