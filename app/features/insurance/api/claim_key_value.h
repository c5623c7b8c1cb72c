#pragma once

#include "core/text/text_look.h"
#include "l10n/text_key.h"

#include <QWidget>

namespace vorna {

class KitText;

// A label on the left and its value on the right, each wrapping in its half: the key-value
// line of the claim cards.
class ClaimKeyValue final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        TextKey label{};
        QString value{};
        TextKey valueKey{};  // in place of value, for interface text
        TextLook labelLook{TextStyleName::smRegular, ColorRole::textSecondary};
        TextLook valueLook{TextStyleName::smSemibold, ColorRole::textPrimary};
    };

    explicit ClaimKeyValue(Args args, QWidget *parent = nullptr);

    KitText *labelText() const { return m_label; }
    KitText *valueText() const { return m_value; }

private:
    KitText *m_label;
    KitText *m_value;
};

}  // namespace vorna
