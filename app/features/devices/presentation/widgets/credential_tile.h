#pragma once

#include "core/frame/vorna_card.h"

namespace vorna {

class KitText;

// A labelled value kept on this device, its value as given (masked by the caller).
class CredentialTile final : public QWidget
{
    Q_OBJECT

public:
    CredentialTile(QString label, QString shownValue, QWidget *parent = nullptr);

    KitText *valueText() const { return m_value; }

private:
    VornaCard *m_card;
    KitText *m_value;
};

}  // namespace vorna
