/*
 * Extends the base colour adjustments with switches and a channel mixer; copying and resetting run
 * the base step first, then the fields held here.
 */
#include "shared/CQVXFilterData.h"

void CQVXFilterData::CopyFrom(const CQVXFilterData* source)
{
    // Null or the record itself leaves everything unchanged.
    if (!source || source == this)
        return;
    CKD_FilterData::CopyFrom(source);
    enabled = source->enabled;
    toning = source->toning;
    channelMix = source->channelMix;
}

std::unique_ptr<CKD_FilterData> CQVXFilterData::Clone() const
{
    auto clone = std::make_unique<CQVXFilterData>();
    clone->CopyFrom(this);
    return clone;
}

void CQVXFilterData::Init()
{
    CKD_FilterData::Init();
    enabled = 0;
    toning = 0;
    channelMix = TQVXChannelMix();
}

bool CQVXFilterData::IsActive() const
{
    if (!enabled)
        return false;
    // A default-built mix is the neutral one, the same state Init restores.
    const TQVXChannelMix neutral;
    return HasAdjustment() || HasGamma() || toning || channelMix.monochrome || channelMix.red != neutral.red
        || channelMix.green != neutral.green || channelMix.blue != neutral.blue;
}
