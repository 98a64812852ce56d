/*
 * Holds the table of the six capture card kinds and answers lookups on it. The table's rows follow
 * the CardKind numbers, so a kind indexes its own row directly, and a stored number is checked
 * against the table length before it becomes a kind. Storing a kind writes its number and saves
 * the parameters at once.
 */
#include "capture/CardKind.h"

#include "core/config/CoreKeys.h"

namespace rezori {

namespace {

// Rows must stay in the order of the enum values, because cardKindInfo indexes this array by
// int(kind); a moved row would give a kind another card's names.
constexpr CardKindInfo kCardKinds[] = {
    {CardKind::Vt, "VT-220/230/330采集卡", "使用VT-220/230/330采集卡", "N_UseVtCard", PanelHeightRule::Configured},
    {CardKind::Ok, "ok系列采集卡", "使用ok系列采集卡", "N_UseOkCard", PanelHeightRule::Configured},
    {CardKind::Sdk3000, "SDK3000采集卡", "使用天敏SDK3000采集卡", "N_UseSdk3000Card", PanelHeightRule::Configured},
    {CardKind::DirectShow, "通用视频采集设备", "使用Dshow(支持所有采集卡)", "N_UseDshowCard",
        PanelHeightRule::FromAspectRatio},
    {CardKind::Dgc133, "高清HD图像采集卡", "使用高清HD图像采集卡(HDMI/VGA/DVI/RGB)", "N_UseDgc133Card",
        PanelHeightRule::FromAspectRatio},
    {CardKind::Vt133, "VT-133高清采集卡", "使用VT-133高清采集卡(HDMI/VGA/DVI/RGB)", "N_UseVt133Card",
        PanelHeightRule::FromAspectRatio},
};

}  // namespace

std::span<const CardKindInfo> cardKinds()
{
    return kCardKinds;
}

const CardKindInfo& cardKindInfo(CardKind kind)
{
    return kCardKinds[int(kind)];
}

std::optional<CardKind> cardKindFromNumber(int number)
{
    // For example, -1 or 6 gives nullopt and 5 gives Vt133.
    if (number < 0 || number >= int(std::size(kCardKinds)))
        return std::nullopt;
    return CardKind(number);
}

void storeCardKindForNextStart(TSystemParams& params, CardKind kind)
{
    writeInteger(params, keys::CardKind, int(kind));
    params.Save();
}

}  // namespace rezori
