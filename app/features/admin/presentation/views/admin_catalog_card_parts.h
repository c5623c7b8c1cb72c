#pragma once

#include "l10n/text_key.h"

#include <QString>

class QWidget;

namespace vorna {

class KitText;
class VornaCard;

// The card the catalog cards share, filling owner; a small muted line of it.
VornaCard *catalogCard(QWidget *owner);
KitText *catalogMuted(TextKey key);

// "14.2 kg", "5 kg".
QString adminBrandSizeText(double sizeKg);
// The earn rate with its decimal point always shown: "1.0x", "1.5x".
QString adminEarnRateText(double earnRate);

}  // namespace vorna
