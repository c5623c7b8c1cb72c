#pragma once

#include <QColor>

namespace vorna {

// An opaque colour from its #RRGGBB value.
constexpr QColor hexColor(quint32 rgb)
{
    return QColor(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff));
}

// color with the given opacity in [0, 1], for washes such as a success colour at 12 %.
inline QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(qBound(0.0, opacity, 1.0)));
    return color;
}

// Fixed colours that do not follow the palette: the brand pair of the fixed light theme,
// the neutral grays and the few status colours that screens use as they are.
namespace VornaColors {

inline constexpr QColor white = hexColor(0xFFFFFF);
inline constexpr QColor black = hexColor(0x000000);
inline constexpr QColor transparent = QColor(0xFF, 0xFF, 0xFF, 0);

inline constexpr QColor brandMaroon = hexColor(0x854847);
inline constexpr QColor brandGold = hexColor(0xF0CC7B);
inline constexpr QColor dustyRose = hexColor(0xC2A3A3);
inline constexpr QColor goldContainer = hexColor(0xD0A369);
inline constexpr QColor amberDeep = hexColor(0xB67D00);
// The eSewa wallet's green, on the button that pays an invoice through it.
inline constexpr QColor esewaGreen = hexColor(0x60BB46);
inline constexpr QColor sparkCream = hexColor(0xFDF4E3);
inline constexpr QColor flameDeepGold = hexColor(0x6F4C08);
inline constexpr QColor flameGold = hexColor(0xF0CA77);

inline constexpr QColor gray900 = hexColor(0x101828);
inline constexpr QColor gray700 = hexColor(0x344054);
inline constexpr QColor gray600 = hexColor(0x475467);
inline constexpr QColor gray500 = hexColor(0x667085);
inline constexpr QColor gray300 = hexColor(0xD0D5DD);
inline constexpr QColor gray200 = hexColor(0xEAECF0);
inline constexpr QColor gray100 = hexColor(0xF2F4F7);
inline constexpr QColor gray50 = hexColor(0xF9FAFB);

// The base that the dark sets mix their washes towards.
inline constexpr QColor darkBase = hexColor(0x161A20);
inline constexpr QColor darkPageBackground = hexColor(0x121212);

inline constexpr QColor errorPink = hexColor(0xFF6584);
inline constexpr QColor errorWash = hexColor(0xFFEDED);
inline constexpr QColor danger = hexColor(0xD0304F);

inline constexpr QColor successLight = hexColor(0x15803D);
inline constexpr QColor successDark = hexColor(0x04B200);
inline constexpr QColor infoBlue = hexColor(0x7EC8E8);
// A fuel price that went down: the prices page's badge, and the pill's text and ground in
// light and dark themes (the dark ground at 25 % opacity).
inline constexpr QColor priceDownBadge = hexColor(0x04B200);
inline constexpr QColor priceDownPillTextLight = hexColor(0x03760A);
inline constexpr QColor priceDownPillGroundLight = hexColor(0xE7F6E6);
inline constexpr QColor priceDownPillTextDark = hexColor(0x7BDC82);
inline constexpr QColor priceDownPillGroundDark = QColor(0x03, 0x76, 0x0A, 64);
// The blue of an order the dealer has accepted or is preparing, per brightness.
inline constexpr QColor orderAcceptedLight = hexColor(0x00506F);
inline constexpr QColor orderAcceptedDark = hexColor(0x5CC8F0);

// The signature's ink and the border of the pad it is drawn on (its ground is white).
inline constexpr QColor signatureInk = hexColor(0x111111);
inline constexpr QColor signaturePadBorder = hexColor(0xBDBDBD);

// The badge colours of the roles a notification is meant for.
inline constexpr QColor audienceCustomer = hexColor(0x2563EB);
inline constexpr QColor audienceAgent = hexColor(0xEA580C);
inline constexpr QColor audienceMerchant = hexColor(0x16A34A);
inline constexpr QColor audienceAdmin = hexColor(0x7C3AED);

// Translucent shades: the grouped card's shadow (gray900 at 7 %), the two rings that stand
// in for a switch thumb's blurred shadow, the mark inside the warning icon and the veil of
// a page while the app is not in front.
inline constexpr QColor cardShadow = QColor(0x10, 0x18, 0x28, 0x12);
inline constexpr QColor thumbShadowOuter = QColor(0, 0, 0, 26);
inline constexpr QColor thumbShadowInner = QColor(0, 0, 0, 51);
inline constexpr QColor warningMark = QColor(0, 0, 0, 200);
// The light grey tint over a page hidden while the app is not in front.
inline constexpr QColor lifecycleVeil = QColor(238, 238, 238, 128);

}  // namespace VornaColors

}  // namespace vorna
