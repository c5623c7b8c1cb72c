#pragma once

#include "features/safety/data/models/my_cylinder_model.h"
#include "features/safety/domain/cylinder_expiry.h"

#include "core/frame/vorna_card.h"

#include <functional>

namespace vorna {

class ClaimChip;
class VornaIconButton;

// One of the customer's cylinders: "Brand · Nickname", its stamp and the month it is due
// for its test, a status pill and a button that removes it.
class CylinderRow final : public QWidget
{
    Q_OBJECT

public:
    CylinderRow(const MyCylinderModel &cylinder, const QDate &today, std::function<void()> onRemove,
                QWidget *parent = nullptr);

    MyCylinderStatus status() const { return m_status; }
    const QDate &due() const { return m_due; }
    QString stampLine() const;
    VornaIconButton *removeButton() const { return m_remove; }

private:
    VornaCard *m_card;
    MyCylinderModel m_cylinder;
    QDate m_due;
    MyCylinderStatus m_status;
    VornaIconButton *m_remove;
};

}  // namespace vorna
