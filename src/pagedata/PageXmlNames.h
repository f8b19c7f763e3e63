#pragma once
// The element names of a page's objects in the page XML, spelt once for the
// object writer and both readers (the tree reader and the replacing reader),
// so that a name cannot drift between what is written and what is read.

#include <QLatin1String>

namespace PageXmlName {

// The path to the objects: the root's "book", its "page", the page's set.
inline constexpr QLatin1String kBook{"book"};
inline constexpr QLatin1String kPage{"page"};
inline constexpr QLatin1String kObjectSet{"object-set"};
inline constexpr QLatin1String kObject{"object"};

// The children of an object.
inline constexpr QLatin1String kData{"data"};
inline constexpr QLatin1String kLocate{"locate"};
inline constexpr QLatin1String kReverse{"reverse"};
inline constexpr QLatin1String kSloppyBorder{"sloppy-border"};
inline constexpr QLatin1String kMask{"mask"};
inline constexpr QLatin1String kEffect{"effect"};
inline constexpr QLatin1String kColor{"color"};
inline constexpr QLatin1String kText{"text"};
inline constexpr QLatin1String kFont{"font"};
inline constexpr QLatin1String kKerning{"kerning"};
inline constexpr QLatin1String kEqualSpacing{"equalspacing"};
inline constexpr QLatin1String kTextType{"texttype"};
inline constexpr QLatin1String kTextMode{"textmode"};
inline constexpr QLatin1String kLine{"line"};

// A picture's Base64 parts are "value_1" .. "value_N".
inline constexpr QLatin1String kValuePartPrefix{"value_"};

// The children of an effect and theirs.
inline constexpr QLatin1String kDropShadow{"dropshadow"};
inline constexpr QLatin1String kKeyLine{"keyline"};
inline constexpr QLatin1String kTone{"tone"};
inline constexpr QLatin1String kChannelMixer{"channelmixer"};
inline constexpr QLatin1String kOverlay{"overlay"};
inline constexpr QLatin1String kGradation{"gradation"};
inline constexpr QLatin1String kTransparency{"transparency"};

// The rows of a channel mixer, in the order they are written.
inline constexpr QLatin1String kMixerRed{"red"};
inline constexpr QLatin1String kMixerGreen{"green"};
inline constexpr QLatin1String kMixerBlue{"blue"};
inline constexpr QLatin1String kMixerGray{"gray"};

} // namespace PageXmlName
